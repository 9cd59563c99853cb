// The check on leaving a field, on a plain window whose two fields refuse what they hold and
// take the focus back, as every user's checks do.
#include "dialogs/field_exit.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
struct TwoRefusingFields {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* first = new QLineEdit(window.get());
    QLineEdit* second = new QLineEdit(window.get());
    std::vector<QLineEdit*> checked;

    // Shown and active, with the focus in the first field.
    TwoRefusingFields()
    {
        auto* column = new QVBoxLayout(window.get());
        for (QLineEdit* field : {first, second}) {
            column->addWidget(field);
            field->setText("refused");
            CheckOnLeavingField(field, window.get(), [this, field] {
                checked.push_back(field);
                field->setFocus();
            });
        }
        window->show();
        QApplication::setActiveWindow(window.get());
        first->setFocus();
    }
};
}  // namespace

// The first field's check takes the focus back from the second field, whose own check would
// take it back again, and so on without end.
TEST(FieldExit, LeavingARefusedFieldForAnotherChecksTheLeftOneOnly)
{
    TwoRefusingFields w;
    w.second->setFocus();
    EXPECT_EQ(w.checked, std::vector<QLineEdit*>{w.first});
    EXPECT_EQ(QApplication::focusWidget(), w.first);
}

// Closing a window takes the focus from its field while the window is hidden but its fields
// still count as shown; deleting it closes it from inside its destructor.
TEST(FieldExit, AWindowClosedOrDeletedChecksNothing)
{
    TwoRefusingFields closed;
    ASSERT_EQ(QApplication::focusWidget(), closed.first);
    closed.window->close();
    EXPECT_TRUE(closed.checked.empty());

    TwoRefusingFields deleted;
    ASSERT_EQ(QApplication::focusWidget(), deleted.first);
    deleted.window.reset();
    EXPECT_TRUE(deleted.checked.empty());
}
