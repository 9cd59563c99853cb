// The field check on leaving.
#include "dialogs/field_exit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {
// A check under way moves the focus itself (its message, the refused field taking the focus
// back); the fields it leaves then are not left by the user.
bool checkRunning = false;
}  // namespace

void CheckOnLeavingField(QLineEdit* field, QWidget* scope, std::function<void()> check)
{
    QObject::connect(field, &QLineEdit::editingFinished, scope, [field, scope, check = std::move(check)] {
        QWidget* next = QApplication::focusWidget();
        const bool outsideButton = next && !scope->isAncestorOf(next) && qobject_cast<QPushButton*>(next);
        // A window being closed or destroyed gives up the focus once it is marked hidden, while
        // its widgets still count as visible (and, in its destructor, the scope's own members
        // are gone).
        const bool outOfSight = !scope->isVisible() || scope->window()->isHidden();
        if (checkRunning || next == field || outsideButton || outOfSight) return;
        const QScopedValueRollback running(checkRunning, true);
        check();
    });
}
