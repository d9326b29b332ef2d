#include "controls/accessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include "controls/panel.h"
#include "controls/up_down.h"
#include "controls/zahyou_image.h"

namespace kinji {

namespace {

class PanelAccessible : public QAccessibleWidget {
  public:
    explicit PanelAccessible(Panel* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    // The caption without the ideographic spaces that make room for the panel's controls.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<Panel*>(widget())->Caption().simplified();
        return QAccessibleWidget::text(t);
    }
};

// The field of a spin control: a spin button whose text is read as a line edit's.
class SpinAccessible : public QAccessibleWidget,
                       public QAccessibleValueInterface,
                       public QAccessibleTextInterface {
  public:
    SpinAccessible(QLineEdit* field, UpDown* upDown)
        : QAccessibleWidget(field, QAccessible::SpinBox), upDown_(upDown) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        return s;
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << QAccessibleActionInterface::increaseAction()
                                                << QAccessibleActionInterface::decreaseAction();
    }

    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::increaseAction()) {
            upDown_->Step(1);
        } else if (name == QAccessibleActionInterface::decreaseAction()) {
            upDown_->Step(-1);
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

    // Value.
    QVariant currentValue() const override { return upDown_->Value().Position; }
    void setCurrentValue(const QVariant& value) override {
        upDown_->Step(value.toInt() - upDown_->Value().Position);
    }
    QVariant maximumValue() const override { return upDown_->Value().Maximum; }
    QVariant minimumValue() const override { return upDown_->Value().Minimum; }
    QVariant minimumStepSize() const override { return 1; }

    // Text.
    void selection(int index, int* start, int* end) const override {
        *start = index == 0 ? Field()->selectionStart() : 0;
        *end = index == 0 ? *start + Field()->selectionLength() : 0;
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Field()->deselect(); }
    void setSelection(int, int start, int end) override {
        Field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return Field()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Field()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }

    UpDown* upDown_;
};

// The interfaces made here belong to Qt's accessibility cache, which deletes them with their
// widgets.
QAccessibleInterface* KinjiAccessible(const QString&, QObject* object) {
    if (auto* panel = dynamic_cast<Panel*>(object)) return new PanelAccessible(panel);
    if (auto* image = dynamic_cast<ZahyouImage*>(object)) {
        return new QAccessibleWidget(image, QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    QAccessible::removeFactory(KinjiAccessible);
    QAccessible::installFactory(KinjiAccessible);
}

// Qt's own factory answers for a line edit before any installed one, and a line edit may already
// have its interface, made when its text was first set: that one is replaced.
void MakeSpinButton(QLineEdit* field, UpDown* upDown) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(field)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    QAccessible::registerAccessibleInterface(new SpinAccessible(field, upDown));
}

}  // namespace kinji
