#include "controls/accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "controls/announcer.h"
#include "controls/combo_box.h"
#include "controls/panel.h"
#include "controls/up_down.h"
#include "controls/zahyou_image.h"

namespace kinji {

namespace {

class PanelAccessible : public QAccessibleWidget {
  public:
    explicit PanelAccessible(Panel* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    // A panel that holds controls is left unnamed: its caption has blanks where they sit, and they
    // speak for themselves. Any other is named by its caption.
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const auto* panel = static_cast<Panel*>(widget());
        if (!panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) return {};
        return panel->Caption().simplified();
    }
};

// The graph area: an image described by what its picture shows.
class ZahyouAccessible : public QAccessibleWidget {
  public:
    explicit ZahyouAccessible(ZahyouImage* image)
        : QAccessibleWidget(image, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return static_cast<ZahyouImage*>(widget())->Description();
        return QAccessibleWidget::text(t);
    }
};

// The function list: a combo box named by its own name, its entry's text as its value. Qt's own
// interface names an editable combo box by its text, so that it is never read as the list of
// functions. Its children are Qt's: the drop-down list and the field.
class ComboAccessible : public QAccessibleWidget {
  public:
    explicit ComboAccessible(ComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Combo()->view()->isVisible();
        s.editable = Combo()->isEditable();
        return s;
    }

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QObject*> children = Children();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return static_cast<int>(Children().indexOf(child->object()));
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override {
        return QStringList{QAccessibleActionInterface::showMenuAction(),
                           QAccessibleActionInterface::pressAction()}
               << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != QAccessibleActionInterface::showMenuAction() &&
            name != QAccessibleActionInterface::pressAction()) {
            QAccessibleWidget::doAction(name);
        } else if (Combo()->view()->isVisible()) {
            Combo()->hidePopup();
        } else {
            Combo()->showPopup();
        }
    }

  private:
    ComboBox* Combo() const { return static_cast<ComboBox*>(widget()); }
    QList<QObject*> Children() const {
        QList<QObject*> children{Combo()->view()};
        if (Combo()->lineEdit() != nullptr) children.append(Combo()->lineEdit());
        return children;
    }
};

// A notification named by its text.
class AnnouncerAccessible : public QAccessibleWidget {
  public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// A text field read as one run of text. Qt 6.4's own interface for a line edit reports a run of
// no characters at each offset, and Orca, joining those runs, reads the field's text one
// character short ("10" for "100").
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
  public:
    FieldAccessible(QLineEdit* field, QAccessible::Role role) : QAccessibleWidget(field, role) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Field()->isReadOnly();
        s.readOnly = Field()->isReadOnly();
        return s;
    }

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

    // Editable text.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        Field()->setText(Field()->text().replace(start, end - start, text));
    }

  protected:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
};

// The field of a spin control: a spin button whose text is read as a field's.
class SpinAccessible : public FieldAccessible, public QAccessibleValueInterface {
  public:
    SpinAccessible(QLineEdit* field, UpDown* upDown)
        : FieldAccessible(field, QAccessible::SpinBox), upDown_(upDown) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return FieldAccessible::interface_cast(t);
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

  private:
    UpDown* upDown_;
};

// Qt's own factory answers for a line edit before any installed one, and a line edit may already
// have its interface, made when its text was first set: that one is replaced.
void Replace(QAccessibleInterface* accessible) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(accessible->object())) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    QAccessible::registerAccessibleInterface(accessible);
}

// The interfaces made here belong to Qt's accessibility cache, which deletes them with their
// widgets.
QAccessibleInterface* KinjiAccessible(const QString&, QObject* object) {
    if (auto* panel = dynamic_cast<Panel*>(object)) return new PanelAccessible(panel);
    if (auto* combo = dynamic_cast<ComboBox*>(object)) return new ComboAccessible(combo);
    if (auto* image = dynamic_cast<ZahyouImage*>(object)) return new ZahyouAccessible(image);
    if (auto* announcer = dynamic_cast<Announcer*>(object)) {
        return new AnnouncerAccessible(announcer);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    QAccessible::removeFactory(KinjiAccessible);
    QAccessible::installFactory(KinjiAccessible);
}

void MakeSpinButton(QLineEdit* field, UpDown* upDown) {
    Replace(new SpinAccessible(field, upDown));
}

void MakeTextField(QLineEdit* field) {
    Replace(new FieldAccessible(field, QAccessible::EditableText));
}

}  // namespace kinji
