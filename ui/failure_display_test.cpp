#include "ui/failure_display.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "ui/form_fixture.h"

namespace kinji {
namespace {

// The window with the real error box instead of the fixture's recorder.
class ErrorBoxOfTheWindow : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        SetFailureDisplay({});
    }
};

// What the open error box showed; it is closed as soon as it has been read.
struct ShownBox {
    const QMessageBox* box = nullptr;
    QString text;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Runs show, which opens an error box, and reads and closes the box.
ShownBox ShowAndClose(const std::function<void()>& show) {
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            shown = {box,         box->text(),           box->windowTitle(), box->textFormat(),
                     box->icon(), box->standardButtons()};
            box->accept();
        }
    });
    show();
    return shown;
}

// The user's text in the message is shown as it was typed, never as markup.
TEST(ErrorBox, ShowsTheMessageAsPlainTextWithStopIconAndOk) {
    const ShownBox shown = ShowAndClose(
        [] { ShowErrorBox(nullptr, QStringLiteral(u"'<h1>12' は整数ではありません.")); });
    EXPECT_EQ(shown.text, QStringLiteral(u"'<h1>12' は整数ではありません."));
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.title, QCoreApplication::applicationName());
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.buttons, QMessageBox::Ok);
}

// A new box would leave its icons in Qt's pixmap cache: the window shows the same box each time.
TEST_F(ErrorBoxOfTheWindow, IsOneBoxShownAgain) {
    const auto applyGraduation = [this](const QString& text) {
        return ShowAndClose([this, text] {
            form->EditOne->setText(text);
            Click(form->ButtonOne);
        });
    };
    const ShownBox first = applyGraduation(QStringLiteral("abc"));
    const ShownBox second = applyGraduation(QStringLiteral("<u>12"));
    EXPECT_EQ(first.box->parent(), form.get());
    EXPECT_EQ(second.box, first.box);
    EXPECT_EQ(second.text, QStringLiteral(u"'<u>12' は整数ではありません."));
    EXPECT_EQ(second.format, Qt::PlainText);
}

}  // namespace
}  // namespace kinji
