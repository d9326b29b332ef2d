#include <QLineEdit>
#include <QTest>

#include "ui/form_fixture.h"

namespace kinji {
namespace {

using HearingKeysTest = FormFixture;

// Alt+T from a field types nothing into it and enters the mode, the graph area then holding the
// focus; its keys there are the mode's, and Escape gives the focus back to the field, which the
// window never saw left: a graduation typed is not applied.
TEST_F(HearingKeysTest, AltTFromAFieldEntersTheModeAndEscapeLeavesIt) {
    form->EditOne->setText(QStringLiteral("50"));
    for (QWidget* field : {static_cast<QWidget*>(form->ComboBoxKansuu->lineEdit()),
                           static_cast<QWidget*>(form->EditOne)}) {
        field->setFocus();
        QTest::qWait(0);
        const QString before = static_cast<QLineEdit*>(field)->text();
        QTest::keyClick(field, Qt::Key_T, Qt::AltModifier);
        EXPECT_TRUE(form->Session.Hearing());
        EXPECT_EQ(static_cast<QLineEdit*>(field)->text(), before);
        EXPECT_TRUE(form->ImageZahyou->hasFocus());
        // The arrows move the point, not the origin, and Return does nothing.
        QTest::keyClick(form->ImageZahyou, Qt::Key_Right);
        QTest::keyClick(form->ImageZahyou, Qt::Key_Return);
        EXPECT_EQ(form->Session.State().GentenX, 510);
        QTest::keyClick(form->ImageZahyou, Qt::Key_Escape);
        EXPECT_FALSE(form->Session.Hearing());
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(form->Form.Memori, 100);
    }
    EXPECT_TRUE(failures.isEmpty());
}

// Tab leaves the mode for the next control, as it leaves the graph area in the origin mode.
TEST_F(HearingKeysTest, TabLeavesTheMode) {
    form->ButtonByouga->setFocus();
    QTest::qWait(0);
    QTest::keyClick(form->ButtonByouga, Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(form->ImageZahyou->hasFocus());
    QTest::keyClick(form->ImageZahyou, Qt::Key_Tab);
    EXPECT_FALSE(form->Session.Hearing());
    EXPECT_FALSE(form->ImageZahyou->hasFocus());
}

}  // namespace
}  // namespace kinji
