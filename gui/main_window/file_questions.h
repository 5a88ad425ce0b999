#pragma once

#include <QString>

class QWidget;

namespace lcf {

// What the window asks about design files: whether to save changes before
// it closes, and where to open or save a file. The window asks with modal
// boxes and file dialogs; tests put their own answers in its place.
class FileQuestions {
public:
    enum class Answer { Save, Discard, Cancel };

    virtual ~FileQuestions() = default;
    // 保存 / 保存しない / キャンセル about the changes to the design named (its file's name, or 無題).
    virtual Answer askToSave(QWidget* window, const QString& designName) = 0;
    // A file to open; empty when the user declines.
    virtual QString pathToOpen(QWidget* window) = 0;
    // Where to save, starting from suggested; empty when the user declines.
    virtual QString pathToSave(QWidget* window, const QString& suggested) = 0;
};

// A modal question box with the application's title, and the desktop's file dialogs.
class DialogFileQuestions final : public FileQuestions {
public:
    Answer askToSave(QWidget* window, const QString& designName) override;
    QString pathToOpen(QWidget* window) override;
    QString pathToSave(QWidget* window, const QString& suggested) override;
};

}  // namespace lcf
