/*
 * Puts the window's questions about design files to the user through Qt's own dialogs: a
 * three-button box about unsaved changes, and open and save file dialogs that share one filter.
 */
#include "main_window/file_questions.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace lcf {
namespace {

// Two filters separated by ";;": design files first, then every file.
const QString kFilter = QStringLiteral("設計ファイル (*.lcf);;* (*)");

}  // namespace

FileQuestions::Answer DialogFileQuestions::askToSave(QWidget* window, const QString& designName)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("lcfilter"),
                    QStringLiteral("%1 の変更を保存しますか？").arg(designName), QMessageBox::NoButton, window);
    QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("保存しない"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    // The answer is read from the clicked button; any other outcome, the キャンセル button included,
    // falls through to Cancel.
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == discard)
        return Answer::Discard;
    return Answer::Cancel;
}

QString DialogFileQuestions::pathToOpen(QWidget* window)
{
    return QFileDialog::getOpenFileName(window, QStringLiteral("設計ファイルを開く"), QString(), kFilter);
}

QString DialogFileQuestions::pathToSave(QWidget* window, const QString& suggested)
{
    QFileDialog dialog(window, QStringLiteral("設計ファイルを保存"), suggested, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix, such as "design", is saved as "design.lcf".
    dialog.setDefaultSuffix(QStringLiteral("lcf"));
    // value(0) gives an empty string if no file was selected.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace lcf
