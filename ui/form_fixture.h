#pragma once

// Test support: a fresh main window per test, shown on the offscreen platform, with every
// failure recorded instead of shown in a modal box.

#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <memory>

#include "raster/test_colours.h"
#include "ui/failure_display.h"
#include "ui/form_main_window.h"

namespace kinji {

class FormFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = SetFailureDisplay([this](const QString& text) { failures.append(text); });
        form = std::make_unique<FormMainWindow>();
        form->ShowCentred();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override {
        form.reset();
        SetFailureDisplay(previous_);
    }

    QImage Picture() const { return ImageOf(form->ImageZahyou->Canvas()).copy(); }

    // How many pixels of the picture have this colour.
    static int Count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
        }
        return n;
    }

    // What the screen shows of the widget: the window's last flushed contents.
    static QImage OnScreen(const QWidget* widget) {
        const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
        return widget->screen()
            ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(),
                         widget->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    std::unique_ptr<FormMainWindow> form;
    QStringList failures;

  private:
    FailureDisplay previous_;
};

}  // namespace kinji
