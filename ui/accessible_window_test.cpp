// What a screen reader finds in the window, asked of Qt's accessibility in this process; the
// accessibility test in tests/accessibility/ reads the same over the AT-SPI bus.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QToolButton>

#include "ui/form_fixture.h"
#include "ui/qt_text.h"

namespace kinji {
namespace {

using AccessibleWindowTest = FormFixture;

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

TEST_F(AccessibleWindowTest, EveryControlHasItsRoleAndName) {
    struct Case {
        QObject* control;
        QAccessible::Role role;
        QString name;
    };
    // A control's own name for a screen reader, or else its caption.
    const auto named = [](const TControl& control) {
        const TLayoutRow& row = control.Layout;
        return ToQString(row.AccessibleName.empty() ? row.Caption : row.AccessibleName);
    };
    const TFormMain& f = form->Form;
    const Case cases[] = {
        // A panel that holds controls is unnamed: they speak, and its caption has blanks where
        // they sit.
        {form->PanelOne, QAccessible::Pane, QString()},
        {form->PanelGenten, QAccessible::Pane, QString()},
        {form->PanelByouga, QAccessible::Pane, QString()},
        {form->PanelClose, QAccessible::Pane, QString()},
        {form->EditOne, QAccessible::EditableText, named(f.EditOne)},
        {form->ButtonOne, QAccessible::Button, named(f.ButtonOne)},
        {form->ButtonGenten, QAccessible::Button, named(f.ButtonGenten)},
        {form->ButtonByouga, QAccessible::Button, named(f.ButtonByouga)},
        {form->EditKousuu, QAccessible::SpinBox, named(f.EditKousuu)},
        {form->ButtonClose, QAccessible::Button, named(f.ButtonClose)},
        {form->ComboBoxKansuu, QAccessible::ComboBox, named(f.ComboBoxKansuu)},
        {form->ImageZahyou, QAccessible::Graphic, named(f.ImageZahyou)},
        {form->LabelKousuu, QAccessible::StaticText, ToQString(f.LabelKousuu.Caption())},
        // The announcer is a notification named by what it says.
        {form->AnnouncerZahyou, QAccessible::Notification, form->AnnouncerZahyou->text()},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* accessible = Accessible(c.control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role) << c.name.toStdString();
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
    }
    // The formula panel is named by the formula it shows.
    EXPECT_EQ(Accessible(form->PanelG)->text(QAccessible::Name),
              QStringLiteral(u"近似多項式 ＝ 1 ＋ ｘ ＋ ｘ^2 ＋ ｘ^3 ＋ … ＋ ｘ^n"));
    for (const QToolButton* arrow : form->UpDownKousuu->findChildren<QToolButton*>()) {
        EXPECT_FALSE(
            Accessible(const_cast<QToolButton*>(arrow))->text(QAccessible::Name).isEmpty());
    }
}

TEST_F(AccessibleWindowTest, TheDegreeFieldIsASpinButton) {
    QAccessibleInterface* spin = Accessible(form->EditKousuu);
    QAccessibleValueInterface* value = spin->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 2);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 50);
    QAccessibleActionInterface* actions = spin->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(form->EditKousuu->text(), QStringLiteral("4"));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(value->currentValue().toInt(), 3);
    value->setCurrentValue(60);
    EXPECT_EQ(form->EditKousuu->text(), QStringLiteral("50"));
    ASSERT_NE(spin->textInterface(), nullptr);
    EXPECT_EQ(spin->textInterface()->text(0, 2), QStringLiteral("50"));
}

// A screen reader reads a text field's text as its runs of text join up: one run, the whole text,
// and a selection of all of it is all of it ("100", not "10").
TEST_F(AccessibleWindowTest, TextFieldsAreReadWhole) {
    for (QLineEdit* field : {form->EditOne, form->EditKousuu}) {
        field->setText(QStringLiteral("100"));
        field->selectAll();
        QAccessibleTextInterface* text = Accessible(field)->textInterface();
        ASSERT_NE(text, nullptr) << field->objectName().toStdString();
        int start = -1;
        int end = -1;
        text->attributes(1, &start, &end);
        EXPECT_EQ(text->text(start, end), QStringLiteral("100"));
        text->selection(0, &start, &end);
        EXPECT_EQ(text->text(start, end), QStringLiteral("100"));
    }
    EXPECT_NE(Accessible(form->EditOne)->editableTextInterface(), nullptr);
}

// The function list is read by its name, then its text as its value; its own field is named as
// the list, not an unnamed text of its own; its drop-down list and field are its children.
TEST_F(AccessibleWindowTest, TheFunctionListIsNamedWithItsTextAsValue) {
    const QString name = ToQString(form->Form.ComboBoxKansuu.Layout.AccessibleName);
    QAccessibleInterface* list = Accessible(form->ComboBoxKansuu);
    EXPECT_EQ(list->text(QAccessible::Name), name);
    form->ComboBoxKansuu->setEditText(QStringLiteral("sin"));
    EXPECT_EQ(list->text(QAccessible::Value), QStringLiteral("sin"));
    QAccessibleInterface* field = Accessible(form->ComboBoxKansuu->lineEdit());
    EXPECT_EQ(field->text(QAccessible::Name), name);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->object(), form->ComboBoxKansuu->view());
    EXPECT_EQ(list->indexOfChild(field), 1);
    EXPECT_EQ(field->parent()->object(), form->ComboBoxKansuu);
    EXPECT_FALSE(list->state().expanded);
    list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(list->state().expanded);
    list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(list->state().expanded);
}

// A screen reader reads the value as the user types; reading it keeps nothing, so a later text
// that is no position gives the position last set, as it does without a screen reader.
TEST_F(AccessibleWindowTest, ReadingTheSpinButtonChangesNothing) {
    QAccessibleValueInterface* value = Accessible(form->EditKousuu)->valueInterface();
    ASSERT_NE(value, nullptr);
    form->EditKousuu->setFocus();
    form->EditKousuu->selectAll();
    QTest::keyClicks(form->EditKousuu, QStringLiteral("25"));
    EXPECT_EQ(value->currentValue().toInt(), 25);
    form->EditKousuu->selectAll();
    QTest::keyClicks(form->EditKousuu, QStringLiteral("51"));
    EXPECT_EQ(value->currentValue().toInt(), 2);
    Click(form->ButtonByouga);
    EXPECT_EQ(form->LabelKousuu->text(), QStringLiteral(u"ｎ＝ 2"));
    EXPECT_TRUE(failures.isEmpty());
}

// The degree label is in the text red on the panel's face colour, and bold: the panel's colour
// role would make it write in the button text colour.
TEST_F(AccessibleWindowTest, TheDegreeLabelIsRed) {
    const QImage label = OnScreen(form->LabelKousuu);
    EXPECT_GT(Count(label, 0xff000000u | kTextRed), 30);
    EXPECT_EQ(Count(label, kBlack), 0);
}

}  // namespace
}  // namespace kinji
