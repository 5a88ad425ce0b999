#pragma once

// Stands in for the warning boxes in window tests: keeps each warning, in
// order, instead of opening a modal box.

#include "main_window/file_questions.h"
#include "main_window/warning_sink.h"

#include <QStringList>

#include <deque>

class RecordedWarnings final : public lcf::WarningSink {
public:
    explicit RecordedWarnings(QStringList* record) : record_(record) {}
    void showWarning(QWidget*, const QString& text) override { record_->append(text); }

private:
    QStringList* record_;
};

// Stands in for the questions about files: keeps each question asked (the
// design's name) and gives the answers and paths queued, in order; with
// none queued, 保存しない and no path.
class RecordedQuestions final : public lcf::FileQuestions {
public:
    explicit RecordedQuestions(QStringList* asked) : asked_(asked) {}
    std::deque<Answer> answers;
    std::deque<QString> paths;

    Answer askToSave(QWidget*, const QString& designName) override
    {
        asked_->append(designName);
        return take(answers, Answer::Discard);
    }
    QString pathToOpen(QWidget*) override { return take(paths, QString()); }
    QString pathToSave(QWidget*, const QString&) override { return take(paths, QString()); }

private:
    template <class T>
    static T take(std::deque<T>& queue, T otherwise)
    {
        if (queue.empty())
            return otherwise;
        T first = queue.front();
        queue.pop_front();
        return first;
    }
    QStringList* asked_;
};
