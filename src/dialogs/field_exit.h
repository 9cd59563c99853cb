// The check a field makes when the user leaves it, one rule for the wizards' pages, the limits
// editor, the events filter and the setup editor, so that a refused value is told once.
#pragma once

#include <functional>

class QLineEdit;
class QWidget;

// Runs `check` when the focus leaves `field` for another control of `scope`. Enter in the field
// (the default button that Enter presses checks the fields itself), a push button outside
// `scope` (a wizard frame's Finish, Back or Cancel, a message box), `scope` or its window going
// out of sight (closed, or being destroyed) and the focus moved by a check under way (its
// message, its field taking the focus back) run no check.
void CheckOnLeavingField(QLineEdit* field, QWidget* scope, std::function<void()> check);
