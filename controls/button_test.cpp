#include "controls/button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <functional>
#include <memory>

#include "controls/fonts.h"

namespace kinji {
namespace {

// A button and a QPushButton side by side on a panel face, in the window's button font.
class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallFontSubstitutes();
        face.setFont(LayoutFont(u"ＭＳ ゴシック", 16));
        face.setBackgroundRole(QPalette::Button);
        face.setAutoFillBackground(true);
        face.resize(200, 45);
        ours = new Button(&face, QRect(10, 8, 40, 25), QStringLiteral(u"描く"));
        plain = new QPushButton(QStringLiteral(u"描く"), &face);
        plain->setAutoDefault(true);
        plain->setGeometry(QRect(110, 8, 40, 25));
        face.show();
        QApplication::setActiveWindow(&face);
    }

    struct State {
        const char* name;
        std::function<void(QPushButton*)> set;
    };

    // What the window shows of the button in the state, the other button being up.
    QImage Shown(QPushButton* button, const State& state) {
        for (QPushButton* b : {static_cast<QPushButton*>(ours), plain}) {
            b->setDown(false);
            b->setEnabled(true);
            b->setText(QStringLiteral(u"描く"));
            b->setFont(face.font());
        }
        face.setFocus();
        state.set(button);
        return face.grab(button->geometry()).toImage();
    }

    QWidget face;
    Button* ours = nullptr;
    QPushButton* plain = nullptr;
};

// In the Fusion style the button draws its caption itself; in another it leaves it to the style.
TEST_F(ButtonTest, DrawsWhatAPushButtonDrawsInEveryStateAndStyle) {
    const State states[] = {
        {"up", [](QPushButton*) {}},
        {"down", [](QPushButton* b) { b->setDown(true); }},
        {"focused", [](QPushButton* b) { b->setFocus(); }},
        {"disabled", [](QPushButton* b) { b->setEnabled(false); }},
        {"another caption", [](QPushButton* b) { b->setText(QStringLiteral(u"終了")); }},
        {"another font", [](QPushButton* b) { b->setFont(LayoutFont(u"ＭＳ 明朝", 13)); }},
    };
    for (const char* styleName : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
        ASSERT_TRUE(style) << styleName;
        ours->setStyle(style.get());
        plain->setStyle(style.get());
        const QImage up = Shown(plain, states[0]);
        for (const State& state : states) {
            const QImage expected = Shown(plain, state);
            EXPECT_EQ(Shown(ours, state), expected) << styleName << ", " << state.name;
            // Each state changes the look, or comparing in it would prove nothing.
            if (&state != &states[0]) {
                EXPECT_NE(expected, up) << styleName << ", " << state.name;
            }
        }
        ours->setStyle(nullptr);
        plain->setStyle(nullptr);
    }
}

}  // namespace
}  // namespace kinji
