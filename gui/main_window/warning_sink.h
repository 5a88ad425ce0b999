#pragma once

#include <QString>

class QWidget;

namespace lcf {

// Where a calculator's warnings go. The window shows them in modal message
// boxes; tests put a recorder in its place.
class WarningSink {
public:
    virtual ~WarningSink() = default;
    // Returns when the user has closed the warning.
    virtual void showWarning(QWidget* window, const QString& text) = 0;
};

// A modal box with the warning icon, one OK button and the application's title.
class MessageBoxWarnings final : public WarningSink {
public:
    void showWarning(QWidget* window, const QString& text) override;
};

}  // namespace lcf
