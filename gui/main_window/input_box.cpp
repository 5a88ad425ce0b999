/*
 * Rereads an input box's text on each change, and when text trails the number it marks the box
 * with a corner drawing and a tooltip; paintEvent only draws the mark that follow recorded.
 */
#include "main_window/input_box.h"

#include "main_window/box_descriptions.h"
#include "main_window/result_box.h"
#include "numtext/parse_number.h"

#include <QPainter>

namespace lcf {

InputBox::InputBox(const BoxDescription& words, QWidget* parent) : QLineEdit(parent), words_(words)
{
    connect(this, &QLineEdit::textChanged, this, &InputBox::follow);
}

void InputBox::follow(const QString& text)
{
    const std::string note = unreadNote(text.toStdString(), shownUnit(words_.unit));
    const bool marked = !note.empty();
    // The same line for a screen reader as for the eye.
    setAccessibleDescription(QString::fromStdString(note));
    setToolTip(marked ? controls::describe(words_) + u'\n' + QString::fromStdString(note) : QString());
    // Repaint only when the mark turns on or off, not on every keystroke.
    if (marked != marked_) {
        marked_ = marked;
        update();
    }
}

void InputBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (marked_) {
        QPainter painter(this);
        paintCornerMark(painter, *this, palette().color(QPalette::Text));
    }
}

}  // namespace lcf
