#pragma once

// What the window tests start from: a window shown without a display, its
// warnings recorded instead of shown in boxes, and the texts the tests
// expect of it.

#include "tests/support/worked_examples.h"
#include "tests/window/recorded_warnings.h"
#include "main_window/control_table.h"
#include "main_window/main_window.h"
#include "artwork/qstring_view.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <memory>
#include <string_view>

namespace lcf::testing {

// The three warnings of a failed band-pass check, in order.
inline const QStringList kBandPassWarnings{QStringLiteral("０．１ＭＨｚ以上再入力"),
                                          QStringLiteral("中心周波数より小さい値を再入力"),
                                          QStringLiteral("１Ω以上再入力")};

// The one warning for inputs that pass a check but cannot be computed.
// Every setting a window keeps goes to dir, a directory of the test's own,
// never to the user's settings.
inline void keepSettingsIn(const QString& dir)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
}

inline const QStringList kNotComputable{QStringLiteral("この値では計算できません。再入力")};

// The calculator's worked example as "Text13=10" lines, in reading order;
// empty for a calculator that has none.
inline QStringList workedInputs(const Calculator& calculator)
{
    QStringList inputs;
    const auto example = kWorkedExamples.find(calculator.name);
    if (example == kWorkedExamples.end() || example->second.size() != calculator.inputBoxes.size())
        return inputs;
    for (std::size_t i = 0; i < calculator.inputBoxes.size(); ++i)
        inputs << qs(calculator.inputBoxes[i]) + u'=' + qs(example->second[i]);
    return inputs;
}

class WindowTest : public QObject {
protected:
    QStringList warnings;
    QStringList questions;  // the designs the window asked to save
    RecordedQuestions* answers = nullptr;  // the window's
    std::unique_ptr<MainWindow> window;

    // A new window, shown; false when it never appeared.
    [[nodiscard]] bool openWindow()
    {
        warnings.clear();
        questions.clear();
        window = std::make_unique<MainWindow>(std::make_unique<RecordedWarnings>(&warnings));
        auto recorded = std::make_unique<RecordedQuestions>(&questions);
        answers = recorded.get();
        window->setFileQuestions(std::move(recorded));
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // The same, and the active window, with the keyboard focus in it.
    [[nodiscard]] bool openActiveWindow()
    {
        if (!openWindow())
            return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    QLineEdit* box(std::string_view name) const { return window->box(name); }
    QPushButton* button(std::string_view name) const { return window->findChild<QPushButton*>(qs(name)); }

    // Every box's text, by name.
    QMap<QString, QString> allTexts() const
    {
        QMap<QString, QString> texts;
        for (const controls::BoxRow& row : controls::kBoxes)
            texts[qs(row.name)] = box(row.name)->text();
        return texts;
    }

    // "Text13=10": the text typed into the box.
    void type(const QStringList& inputs) const
    {
        for (const QString& input : inputs)
            box(input.section(u'=', 0, 0).toStdString())->setText(input.section(u'=', 1));
    }
};

}  // namespace lcf::testing
