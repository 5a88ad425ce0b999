#include "window/main_window.h"

#include "window/control_table.h"
#include "window/fonts.h"
#include "window/schematic.h"
#include "window/system_colours.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>
#include <climits>
#include <string>
#include <vector>

namespace lcf {
namespace {

constexpr int px(int twips) { return twips / controls::kTwipsPerPixel; }

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "Text17" -> 17; 0 for anything else.
std::size_t boxNumber(std::string_view name)
{
    constexpr std::string_view prefix = "Text";
    if (!name.starts_with(prefix))
        return 0;
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), n);
    return ec == std::errc{} && end == name.data() + name.size() ? n : 0;
}

// A caption wider than its button is broken into lines that fit, as a
// button of the classic kind wraps its text.
QString wrappedCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    const int room = width - 8;  // the button's frame and padding
    QString wrapped;
    QString line;
    for (const QChar c : caption) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > room) {
            wrapped += line + u'\n';
            line.clear();
        }
        line += c;
    }
    return wrapped + line;
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace

MainWindow::MainWindow(std::unique_ptr<WarningSink> warnings, QWidget* parent)
    : QWidget(parent), warnings_(std::move(warnings))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(px(controls::kClientWidth), px(controls::kClientHeight));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, systemColour(SystemColour::HighlightedText, pal));
    setPalette(pal);
    setAutoFillBackground(true);

    createArtwork();
    createBoxes();
    createButtons();
    setKeyboardOrder();
    bindCalculators();
    box(controls::kTabOrder.front())->setFocus();
}

MainWindow::~MainWindow() = default;

QLineEdit* MainWindow::box(std::string_view name) const
{
    const std::size_t n = boxNumber(name);
    return n < boxes_.size() ? boxes_[n] : nullptr;
}

void MainWindow::createArtwork()
{
    // Behind every control: it is created first.
    new Schematic(this);
}

void MainWindow::createBoxes()
{
    const QColor inputTint = systemColour(SystemColour::InactiveCaptionText, palette());
    for (const controls::BoxRow& row : controls::kBoxes) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(qs(row.name));
        edit->setGeometry(px(row.x), px(row.y), px(row.width), px(controls::kBoxHeight));
        edit->setMaxLength(INT_MAX);
        // The boxes are narrow (41 and 49 pixels): give the digits the room
        // the frame's inner padding would take.
        edit->setTextMargins(-2, 0, -2, 0);
        if (row.role == controls::Role::Input) {
            QPalette pal = edit->palette();
            pal.setColor(QPalette::Base, inputTint);
            edit->setPalette(pal);
        }
        boxes_[boxNumber(row.name)] = edit;
    }
}

void MainWindow::createButtons()
{
    for (const controls::ButtonRow& row : controls::kButtons) {
        auto* button = new QPushButton(this);
        button->setObjectName(qs(row.name));
        button->setGeometry(px(row.x), px(row.y), px(row.width), px(row.height));
        button->setAutoDefault(false);
        button->setDefault(false);
        if (row.ownFontPoints > 0)
            button->setFont(captionFont(row.ownFontPoints));
        button->setText(wrappedCaption(qs(row.caption), button->fontMetrics(), button->width()));
    }
    connect(findChild<QPushButton*>(qs(controls::kExitButton)), &QPushButton::clicked, this, &QWidget::close);
}

void MainWindow::setKeyboardOrder()
{
    QWidget* previous = nullptr;
    for (std::string_view name : controls::kTabOrder) {
        auto* control = findChild<QWidget*>(qs(name));
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

void MainWindow::bindCalculators()
{
    for (const Calculator& calculator : calculators()) {
        auto* button = findChild<QPushButton*>(qs(calculator.button));
        connect(button, &QPushButton::clicked, this, [this, &calculator] { press(calculator); });
    }
}

void MainWindow::press(const Calculator& calculator)
{
    std::vector<std::string> texts;
    texts.reserve(calculator.inputBoxes.size());
    for (std::string_view name : calculator.inputBoxes)
        texts.push_back(box(name)->text().toStdString());
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    std::visit(Overloaded{[this](const WarningSequence& w) { showWarnings(w); },
                          [this](const std::vector<BoxText>& t) { applyTexts(t); }},
               lcf::press(calculator, views));
}

void MainWindow::showWarnings(const WarningSequence& warnings)
{
    for (std::string_view text : warnings)
        warnings_->showWarning(this, qs(text));
}

void MainWindow::applyTexts(const std::vector<BoxText>& texts)
{
    for (const BoxText& t : texts) {
        QLineEdit* edit = box(t.box);
        edit->setText(QString::fromStdString(t.text));
        edit->setCursorPosition(0);  // a value too long for its box shows its leading digits
    }
}

}  // namespace lcf
