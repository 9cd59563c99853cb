// The event toolbar's number box: a record number is typed or stepped, and Enter goes to it.
// Typing is refused for anything but digits; a number outside the range may be typed and is
// brought to the nearer end when it is taken (Enter, Go To Event), as the arrows never leave it.
// Text that is no number when taken (an emptied box) gives the number shown before back.
#pragma once

#include <QSpinBox>

class TEventNumberEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TEventNumberEdit(QWidget* parent = nullptr);

signals:
    // Enter or Return, after the typed text has become the box's value.
    void NumberEntered();

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
};
