// The main window's design files: what a save writes, how an opened file
// is put back, the recent files, the title naming the file, and the
// question before work would be lost.

#include "main_window/main_window.h"

#include "artwork/qstring_view.h"
#include "design_file/kept_options.h"
#include "design_file/unsaved_work.h"
#include "designer_windows/coupled_window.h"
#include "designer_windows/ladder_window.h"
#include "main_window/control_table.h"
#include "main_window/result_box.h"
#include "response_window/response_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace lcf {
namespace {

// QSettings key of the recent-files list: absolute paths, newest first, at most kRecentDesigns of
// them, as rememberDesign keeps it.
const QString kRecentKey = QStringLiteral("recentDesigns");

// The one local .lcf file a drag carries, or "".
QString designFileOf(const QMimeData* data)
{
    const QList<QUrl> urls = data->urls();
    // Several URLs, or a remote one, are refused outright rather than the first being taken.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    // The extension test ignores case, so X.LCF is accepted too.
    return path.endsWith(QStringLiteral(".lcf"), Qt::CaseInsensitive) ? path : QString();
}

}  // namespace

void MainWindow::createFileActions()
{
    // Drops of a .lcf file are then handled by dragEnterEvent and dropEvent below.
    setAcceptDrops(true);
    // Each action is added to the window with a window-wide shortcut, so Ctrl+O and Ctrl+S work
    // from any box, menu or no menu.
    const auto action = [this](const QString& text, const char* name, const QKeySequence& keys) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    openDesign_ = action(QStringLiteral("開く…"), "openDesign", QKeySequence(Qt::CTRL | Qt::Key_O));
    saveDesign_ = action(QStringLiteral("保存"), "saveDesign", QKeySequence(Qt::CTRL | Qt::Key_S));
    saveDesignAs_ = action(QStringLiteral("名前を付けて保存…"), "saveDesignAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(openDesign_, &QAction::triggered, this, [this] {
        // Unsaved work is asked about first; a cancelled question or a failed save leaves the
        // design as it is, and an empty path from the dialog opens nothing.
        if (!mayLeaveDesign())
            return;
        if (const QString path = questions_->pathToOpen(this); !path.isEmpty())
            openDesign(path);
    });
    connect(saveDesign_, &QAction::triggered, this, [this] { saveDesign(); });
    connect(saveDesignAs_, &QAction::triggered, this, [this] { saveDesignAs(); });

    // The title's mark follows the design: every box's text, and whatever
    // changed in another window (a designer's, 周波数特性's measured file)
    // once the user comes back from it. Once for all the boxes a press writes.
    designName_ = new QTimer(this);
    // Single-shot at zero interval: the many textChanged signals of one press collapse into one
    // showDesignName once control returns to the event loop.
    designName_->setSingleShot(true);
    designName_->setInterval(0);
    connect(designName_, &QTimer::timeout, this, &MainWindow::showDesignName);
    // Starts at 1, as every walk over boxes_ in this file does.
    for (std::size_t n = 1; n < boxes_.size(); ++n)
        connect(boxes_[n], &QLineEdit::textChanged, designName_, qOverload<>(&QTimer::start));
    // Coming back from another window restarts the timer too, catching changes no box signalled.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, designName_, qOverload<>(&QTimer::start));
    showDesignName();
}

void MainWindow::showDesignName()
{
    // With no file, the title is plain and never marked, whatever has been typed.
    if (designPath_.isEmpty()) {
        setWindowModified(false);
        setWindowTitle(QStringLiteral("Form1"));
        return;
    }
    // "[*]" is where the mark goes; one in the file's name is written twice to stand for itself.
    QString name = QFileInfo(designPath_).fileName();
    // A file named a[*].lcf becomes "a[*][*].lcf[*] – Form1", shown as a[*].lcf with the only mark
    // at the end.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(name + QStringLiteral("[*] – Form1"));
    // unsavedChanges rebuilds the whole design file and compares it with saved_, which is why this
    // runs once per event-loop pass through the timer.
    setWindowModified(unsavedChanges());
}

void MainWindow::addFileMenu(QMenu& menu)
{
    QMenu* file = menu.addMenu(QStringLiteral("ファイル"));
    file->menuAction()->setObjectName(QStringLiteral("fileMenu"));
    file->addAction(openDesign_);
    file->addAction(saveDesign_);
    file->addAction(saveDesignAs_);
    QMenu* recent = file->addMenu(QStringLiteral("最近使ったファイル"));
    recent->menuAction()->setObjectName(QStringLiteral("recentDesigns"));
    const QStringList paths = recentDesigns();
    // An empty list greys the submenu out.
    recent->menuAction()->setEnabled(!paths.isEmpty());
    // Each file by its name, then its folder: two files of one name in
    // different folders are told apart. The whole path in the tooltip.
    recent->setToolTipsVisible(true);
    // The list is read once here; later opens and saves change QSettings but not these entries
    // until addFileMenu runs again.
    for (int i = 0; i < paths.size(); ++i) {
        const QFileInfo info(paths[i]);
        const QString entry = QStringLiteral("%1 — %2").arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
        QAction* a = recent->addAction(QStringLiteral("&%1 ").arg(i + 1) + entry);
        a->setObjectName(QStringLiteral("recentDesign%1").arg(i));
        a->setToolTip(QDir::toNativeSeparators(paths[i]));
        // The path is captured by value, so each entry opens the file it named when the menu was
        // built.
        connect(a, &QAction::triggered, this, [this, path = paths[i]] { openChosen(path); });
    }
}

design_file::DesignFile MainWindow::designFile() const
{
    // Inputs are kept only when non-empty; result boxes only where their text differs from what a
    // calculation wrote, since replaying the presses rebuilds the rest.
    design_file::DesignFile file;
    for (std::size_t n = 1; n < boxes_.size(); ++n) {
        const QString text = boxes_[n]->text();
        const std::string name = boxes_[n]->objectName().toStdString();
        // The widget's type, not the table's Role, decides here which kind a box is.
        if (!qobject_cast<const ResultBox*>(boxes_[n])) {
            if (!text.isEmpty())
                file.inputs[name] = text.toStdString();
        } else if (text != writtenText_[n]) {  // typed over, or into a box no calculation wrote
            file.edits[name] = text.toStdString();
        }
    }
    // Presses are kept in the order made, leaving out those in stale_, so that opening replays
    // them in that order.
    for (const Calculator* c : pressOrder_)
        if (std::find(stale_.begin(), stale_.end(), c) == stale_.end())
            file.pressed.emplace_back(c->name);
    // Without a response window, the options kept from before are written, so opening and saving
    // again keeps them; measured data is taken only from an open window.
    file.response = response_ ? response_->options() : keptResponseOptions();
    if (response_)
        file.measured = response_->measured();
    // A designer is part of the design from its window's first showing.
    for (const auto& [name, window] : {std::pair<std::string, const DesignerWindow*>{"coupled", coupled_}, {"ladder", ladder_}})
        if (window)
            file.designers[name] = window->state();
    return file;
}

// Goes through sameWork rather than comparing the files field by field, so what counts as the same
// work is decided there.
bool MainWindow::unsavedChanges() const { return !design_file::sameWork(designFile(), saved_); }

QStringList MainWindow::recentDesigns() { return QSettings().value(kRecentKey).toStringList(); }

void MainWindow::rememberDesign(const QString& path)
{
    // Made absolute, so one file reached by two relative paths is one entry.
    designPath_ = QFileInfo(path).absoluteFilePath();
    QStringList paths = recentDesigns();
    paths.removeAll(designPath_);
    paths.prepend(designPath_);
    // Removing the path, putting it first and trimming from the back keeps the list newest-first,
    // with no duplicate and no more than kRecentDesigns entries.
    while (paths.size() > kRecentDesigns)
        paths.removeLast();
    QSettings().setValue(kRecentKey, paths);
    showDesignName();
}

bool MainWindow::openDesign(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        warnings_->showWarning(this, QStringLiteral("%1 を開けません（%2）").arg(name, in.errorString()));
        return false;
    }
    // At most one byte past kLargestFile is read, so a larger file reaches read longer than the
    // limit without being loaded whole.
    const QByteArray bytes = in.read(qint64(design_file::kLargestFile) + 1);
    const auto read = design_file::read(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (const auto* error = std::get_if<design_file::Error>(&read)) {
        const QString where = error->line > 0 ? QStringLiteral("%1 行目: ").arg(error->line) : QString();
        warnings_->showWarning(this, QStringLiteral("%1 を開けません（%2%3）").arg(name, where, QString::fromStdString(error->what)));
        return false;
    }
    const auto& file = std::get<design_file::DesignFile>(read);
    // The measured file needs 周波数特性: without it, nothing is opened.
    if (file.measured && !loadResponse())
        return false;
    applyDesignFile(file);
    saved_ = designFile();  // as it now stands: an edit the calculation now agrees with is none
    rememberDesign(path);
    return true;
}

void MainWindow::applyDesignFile(const design_file::DesignFile& file)
{
    // The window as it starts, the file's inputs typed in.
    for (const controls::BoxRow& row : controls::kBoxes) {
        // Every box is reset, results included: only input rows take the file's text, and the rest
        // become empty.
        QLineEdit* edit = box(row.name);
        const auto typed = file.inputs.find(std::string(row.name));
        edit->setText(row.role == controls::Role::Input && typed != file.inputs.end() ? QString::fromStdString(typed->second)
                                                                                      : QString());
        // Cursor at 0, so that long text shows its start.
        edit->setCursorPosition(0);
    }
    // All record of earlier calculations is cleared before the presses replay, so each press runs
    // on a window as fresh as when the file was made.
    writtenBy_.fill(nullptr);
    written_.fill(FieldWrite{});
    writtenText_.fill(QString());
    design_.reset();
    designedBy_ = nullptr;
    stale_.clear();
    pressOrder_.clear();
    for (const std::string& name : file.pressed)
        press(*findCalculator(name));  // the reader knows every name
    // Edits go in after the presses, so they overwrite the calculated text just as they did before
    // saving.
    for (const auto& [name, text] : file.edits) {
        QLineEdit* edit = box(name);
        edit->setText(QString::fromStdString(text));
        edit->setCursorPosition(0);
    }
    // Each result box's description is refreshed last, once both calculated and edited text are
    // in.
    for (std::size_t n = 1; n < boxes_.size(); ++n)
        if (qobject_cast<const ResultBox*>(boxes_[n]))
            describeResult(n);
    // A file without options leaves the current ones in place.
    if (file.response) {
        if (response_)
            response_->setOptions(*file.response);
        else
            keepResponseOptions(*file.response);  // 周波数特性 starts with them
    }
    if (response_) {
        response_->setMeasured(file.measured);
        // Only a response window already on screen is redrawn.
        if (responseShown())
            response_->refreshShown();
    }
    // The designers the file holds, each in its window as saved; one it
    // does not hold is closed, and starts afresh when shown again.
    for (const std::string name : {"coupled", "ladder"}) {
        const auto state = file.designers.find(name);
        if (state != file.designers.end()) {
            DesignerWindow* window = designerWindow(name);
            window->setState(state->second);
            window->show();
        } else if (name == "coupled") {
            // std::exchange nulls the member before the delete, so the pointer never names a
            // destroyed window.
            delete std::exchange(coupled_, nullptr);
        } else {
            delete std::exchange(ladder_, nullptr);
        }
    }
}

bool MainWindow::saveDesign(const QString& path)
{
    const design_file::DesignFile file = designFile();
    const std::string bytes = design_file::write(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file as it was.
    QSaveFile out(path);
    // A short write fails too; then nothing is committed, and saved_, the path and the recent list
    // stay as they were.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())
        || !out.commit()) {
        warnings_->showWarning(this, QStringLiteral("%1 に保存できません（%2）").arg(QFileInfo(path).fileName(), out.errorString()));
        return false;
    }
    // saved_ becomes the file just written, so the title's mark clears at once in rememberDesign.
    saved_ = file;
    rememberDesign(path);
    return true;
}

// A design that has never been saved goes through the dialog.
bool MainWindow::saveDesign() { return designPath_.isEmpty() ? saveDesignAs() : saveDesign(designPath_); }

bool MainWindow::saveDesignAs()
{
    // The dialog starts at the current file, or at design.lcf for an untitled design; an empty
    // answer means it was cancelled.
    const QString path = questions_->pathToSave(this, designPath_.isEmpty() ? QStringLiteral("design.lcf") : designPath_);
    return !path.isEmpty() && saveDesign(path);
}

bool MainWindow::mayLeaveDesign()
{
    // The third argument tells leavingLosesWork whether the design has a file of its own.
    if (!design_file::leavingLosesWork(designFile(), saved_, !designPath_.isEmpty()))
        return true;
    const QString name = designPath_.isEmpty() ? QStringLiteral("無題") : QFileInfo(designPath_).fileName();
    switch (questions_->askToSave(this, name)) {
    // Leaving is allowed only if the save succeeds; a cancelled Save As keeps the design open.
    case FileQuestions::Answer::Save: return saveDesign();
    case FileQuestions::Answer::Discard: return true;
    case FileQuestions::Answer::Cancel: break;
    }
    return false;
}

void MainWindow::openChosen(const QString& path)
{
    if (mayLeaveDesign())
        openDesign(path);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open when the question is cancelled or the save fails.
    if (!mayLeaveDesign()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Anything but a single local .lcf is not accepted, so it shows as not droppable.
    if (!designFileOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QString path = designFileOf(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Goes through openChosen, so unsaved work is asked about before the dropped file replaces it.
    openChosen(path);
}

}  // namespace lcf
