#include <gtest/gtest.h>

#include <QCursor>

#include "series/series.h"
#include "ui/form_fixture.h"

namespace kinji {
namespace {

class OriginModeTest : public FormFixture {
  protected:
    QWidget* Area() const { return form->ImageZahyou; }
};

TEST_F(OriginModeTest, FixedAreaIgnoresThePointer) {
    QTest::mouseMove(Area(), QPoint(100, 100));
    QTest::mousePress(Area(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(Area(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(form->GentenX, 510);
    EXPECT_EQ(form->GentenY, 231);
    EXPECT_GT(Count(Picture(), kRed), 100);
}

TEST_F(OriginModeTest, FollowThenFix) {
    Click(form->ButtonGenten);
    EXPECT_TRUE(Area()->isEnabled());
    EXPECT_EQ(QCursor::pos(), Area()->mapToGlobal(QPoint(510, 231)));

    QTest::mouseMove(Area(), QPoint(200, 150));
    EXPECT_EQ(form->GentenX, 200);
    EXPECT_EQ(form->GentenY, 150);
    EXPECT_EQ(form->XMin, -3);
    QImage picture = Picture();
    EXPECT_EQ(Count(picture, kRed), 0);
    EXPECT_EQ(Count(picture, kBlue), 0);
    EXPECT_EQ(picture.pixel(200, 300), kBlack);  // the y axis moved with the origin

    // Another command while following: the mode stays.
    Click(form->ButtonByouga);
    EXPECT_TRUE(Area()->isEnabled());
    EXPECT_GT(Count(Picture(), kRed), 100);

    // Pressing the origin button again only places the pointer.
    Click(form->ButtonGenten);
    EXPECT_TRUE(Area()->isEnabled());
    EXPECT_EQ(QCursor::pos(), Area()->mapToGlobal(QPoint(200, 150)));

    QTest::mouseMove(Area(), QPoint(300, 250));
    QTest::mousePress(Area(), Qt::RightButton, {}, QPoint(300, 250));
    EXPECT_FALSE(Area()->isEnabled());
    picture = Picture();
    EXPECT_GT(Count(picture, kBlue), 1000);
    EXPECT_EQ(Count(picture, kRed), 0);

    // Moves while the button is still held, and after its release, are ignored.
    QTest::mouseMove(Area(), QPoint(400, 100));
    QTest::mouseRelease(Area(), Qt::RightButton, {}, QPoint(400, 100));
    QTest::mouseMove(Area(), QPoint(50, 50));
    EXPECT_EQ(form->GentenX, 300);
    EXPECT_EQ(form->GentenY, 250);
    EXPECT_EQ(Picture(), picture);
    EXPECT_TRUE(failures.isEmpty());
}

// A failing redraw while following leaves the mode Following; the press disables the area
// before it draws, so a failure there leaves it Fixed.
TEST_F(OriginModeTest, FailuresKeepTheModeTheCommandReached) {
    Click(form->ButtonGenten);
    form->EditOne->setText(QStringLiteral("x"));
    QTest::mouseMove(Area(), QPoint(10, 10));
    ASSERT_FALSE(failures.isEmpty());
    for (const QString& f : failures) EXPECT_EQ(f, QStringLiteral(u"'x' は整数ではありません."));
    EXPECT_EQ(form->GentenX, 10);
    EXPECT_TRUE(Area()->isEnabled());

    form->EditOne->setText(QStringLiteral("28"));
    form->ComboBoxKansuu->setCurrentIndex(2);
    emit form->ComboBoxKansuu->activated(2);
    failures.clear();
    QTest::mousePress(Area(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(failures, QStringList{QStringLiteral(u"範囲チェックエラー.")});
    EXPECT_FALSE(Area()->isEnabled());
}

}  // namespace
}  // namespace kinji
