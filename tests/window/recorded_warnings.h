#pragma once

// Stands in for the warning boxes in window tests: keeps each warning, in
// order, instead of opening a modal box.

#include "main_window/warning_sink.h"

#include <QStringList>

class RecordedWarnings final : public lcf::WarningSink {
public:
    explicit RecordedWarnings(QStringList* record) : record_(record) {}
    void showWarning(QWidget*, const QString& text) override { record_->append(text); }

private:
    QStringList* record_;
};
