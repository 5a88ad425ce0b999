/*
 * Turns a design file's bytes into a DesignFile and back. read() refuses oversized, non-JSON,
 * foreign or newer files itself, then hands the root object to designFile(), which passes each
 * top-level field it finds to a checker. A checker throws a Fault on the first problem, and read()
 * catches it and turns it into an Error whose line is found by searching the text for the field's
 * key. Input and result boxes are checked against the calculator catalogue and the box
 * descriptions, and designers and their inputs against the designer tables. write() builds the
 * same shape back, so a written file reads again.
 */
#include "design_file/design_file.h"

#include "calculators/catalogue.h"
#include "design/box_descriptions.h"
#include "numtext/parse_number.h"
#include "parts/cores.h"
#include "touchstone/touchstone.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace lcf::design_file {
namespace {

// The size is passed explicitly, so a view that does not end in a NUL converts correctly.
QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string str(const QString& s) { return s.toUtf8().toStdString(); }

// The line (from 1) of a byte offset in the text.
int lineAt(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// A box counts as an input when any calculator lists it among its inputs; every calculator is
// scanned on each call.
bool isInputBox(std::string_view box)
{
    for (const Calculator& c : calculators())
        if (std::find(c.inputBoxes.begin(), c.inputBoxes.end(), box) != c.inputBoxes.end())
            return true;
    return false;
}

// A result box is one with a description that no calculator takes as input.
bool isResultBox(std::string_view box) { return findBoxDescription(box) && !isInputBox(box); }

// Thrown within the reader only: the first fault found, named by the
// field's key, whose first line in the text is the line reported.
struct Fault {
    std::string key;
    std::string what;
    std::string within;  // a key the field stands after ("ladder"), or ""
};

[[noreturn]] void fault(std::string key, std::string what, std::string within = {})
{
    // Fault is thrown as a plain value and caught only in read(). It also unwinds out of the
    // lambda that responseOptions() passes to forEachOption().
    throw Fault{std::move(key), std::move(what), std::move(within)};
}

QJsonObject objectOf(const QJsonValue& v, const std::string& key)
{
    if (!v.isObject())
        fault(key, key + " がオブジェクトではありません");
    return v.toObject();
}

std::string stringOf(const QJsonValue& v, const std::string& key)
{
    if (!v.isString())
        fault(key, key + " が文字列ではありません");
    return str(v.toString());
}

// Box -> text, each box one that `fits`.
std::map<std::string, std::string> boxTexts(const QJsonValue& v, const std::string& key, bool (*fits)(std::string_view),
                                            const char* kind)
{
    std::map<std::string, std::string> texts;
    const QJsonObject o = objectOf(v, key);
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string box = str(it.key());
        // The key is checked before its value, so an unknown box is reported even when its value
        // also has the wrong type.
        if (!fits(box))
            fault(box, key + " の " + box + " は" + kind + "の欄ではありません");
        // A value that is not a string is reported under the box's own key, so the line found is
        // the box's line.
        texts[box] = stringOf(it.value(), box);
    }
    return texts;
}

std::vector<std::string> calculatorNames(const QJsonValue& v)
{
    if (!v.isArray())
        fault("pressed", "pressed が配列ではありません");
    std::vector<std::string> names;
    for (const QJsonValue& item : v.toArray()) {
        const std::string name = stringOf(item, "pressed");
        if (!findCalculator(name))
            fault(name, "pressed の " + name + " は計算の名前ではありません");
        // Duplicates are refused because opening presses the calculators in this order, and a name
        // listed twice would be pressed twice.
        if (std::find(names.begin(), names.end(), name) != names.end())
            fault(name, "pressed に " + name + " が二度あります");
        names.push_back(name);
    }
    return names;
}

ResponseOptions responseOptions(const QJsonValue& v)
{
    const QJsonObject o = objectOf(v, "response");
    ResponseOptions options;
    forEachOption(options, [&o](std::string_view name, auto& value) {
        const QString k = qstr(name);
        if (!o.contains(k))
            return;  // an option added since the file was written: its default
        const QJsonValue field = o.value(k);
        const std::string key(name);
        using T = std::decay_t<decltype(value)>;
        // The kind of check is chosen at compile time from the option's C++ type: bool, double, or
        // otherwise a string.
        if constexpr (std::is_same_v<T, bool>) {
            if (!field.isBool())
                fault(key, key + " が真偽値ではありません");
            value = field.toBool();
        } else if constexpr (std::is_same_v<T, double>) {
            if (!field.isDouble())
                fault(key, key + " が数ではありません");
            value = field.toDouble();
        } else {
            value = stringOf(field, key);
        }
        // A value of the right type can still be refused by optionProblem(), and its text becomes
        // the message.
        if (auto problem = optionProblem(name, value))
            fault(key, *problem);
    });
    return options;
}

Measured measured(const QJsonValue& v)
{
    const QJsonObject o = objectOf(v, "measured");
    Measured m{stringOf(o.value(QStringLiteral("name")), "name"), stringOf(o.value(QStringLiteral("text")), "text")};
    // The text is parsed now, with the port count taken from the file name, so a measurement that
    // cannot be drawn is refused on opening. The Touchstone line goes into the message, while the
    // Error line points at the "text" key.
    const touchstone::ReadResult result = touchstone::read(m.text, touchstone::portsOfFileName(m.name));
    if (const auto* error = std::get_if<touchstone::ReadError>(&result))
        fault("text", "measured の " + m.name + " を Touchstone として読めません（" + std::to_string(error->line)
                          + " 行目: " + error->message + "）");
    return m;
}

// A designer's input as the file gives it, checked against its kind and range.
DesignerState::Value inputValue(const QJsonValue& v, const DesignerInput& input, const std::string& designer)
{
    const std::string key(input.name);
    const std::string where = designer + " の " + key;
    // Check and Coil return from the switch; Number, Whole and Choice fall through to the numeric
    // checks below.
    switch (input.kind) {
    case InputKind::Check:
        if (!v.isBool())
            fault(key, where + " が真偽値ではありません", designer);
        return v.toBool();
    case InputKind::Coil: {
        if (!v.isString())
            fault(key, where + " が文字列ではありません", designer);
        const std::string core = str(v.toString());
        // Besides a core named in the table, the empty string and "air" are accepted.
        if (!core.empty() && core != "air" && !findCore(core))
            fault(key, where + " の " + core + " はコアの表にありません（\"\"、air またはコアの名前）", designer);
        return core;
    }
    case InputKind::Number:
    case InputKind::Whole:
    case InputKind::Choice: break;
    }
    if (!v.isDouble())
        fault(key, where + " が数ではありません", designer);
    const double value = v.toDouble();
    // Whole and Choice values must be integral. For example, 3 or 3.0 passes, but 2.5 is refused.
    if (input.kind != InputKind::Number && value != std::floor(value))
        fault(key, where + " が整数ではありません", designer);
    // The range is inclusive at both ends, and the bounds are printed with up to 10 significant
    // digits.
    if (!(value >= input.from && value <= input.to))
        fault(key, where + " は " + str(QString::number(input.from, 'g', 10)) + " 以上 "
                       + str(QString::number(input.to, 'g', 10)) + " 以下です",
              designer);
    return value;
}

DesignerState designerState(const QJsonValue& v, const DesignerInputs& designer)
{
    const std::string name(designer.designer);
    const QJsonObject o = objectOf(v, name);
    DesignerState state;
    // Both "inputs" and "edits" are optional inside a designer, and a missing one leaves its map
    // empty.
    if (o.contains(QStringLiteral("inputs"))) {
        const QJsonObject inputs = objectOf(o.value(QStringLiteral("inputs")), "inputs");
        for (auto it = inputs.begin(); it != inputs.end(); ++it) {
            const std::string key = str(it.key());
            const DesignerInput* input = findInput(designer, key);
            if (!input)
                fault(key, name + " の " + key + " は設計の入力ではありません", name);
            state.inputs[key] = inputValue(it.value(), *input, name);
        }
    }
    if (o.contains(QStringLiteral("edits"))) {
        const QJsonObject edits = objectOf(o.value(QStringLiteral("edits")), "edits");
        for (auto it = edits.begin(); it != edits.end(); ++it) {
            const std::string part = str(it.key());
            const std::string text = stringOf(it.value(), part);
            const double value = parseShownNumber(text);
            // The text must parse to a finite number above zero, so "0", "-1" or text that parses
            // to no number is refused. An empty part id is refused as well.
            if (part.empty() || !(std::isfinite(value) && value > 0))
                fault(part, name + " の値 " + part + " が 0 より大きい数ではありません", name);
            // The text is kept exactly as typed, not the parsed number.
            state.edits[part] = text;
        }
    }
    return state;
}

std::map<std::string, DesignerState> designers(const QJsonValue& v)
{
    std::map<std::string, DesignerState> states;
    const QJsonObject o = objectOf(v, "designers");
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string name = str(it.key());
        const DesignerInputs* designer = findDesignerInputs(name);
        // Only names known to findDesignerInputs() are accepted; any other name is a fault.
        if (!designer)
            fault(name, "designers の " + name + " は設計の名前ではありません（coupled または ladder）");
        states[name] = designerState(it.value(), *designer);
    }
    return states;
}

// Every top-level field is optional, and an absent one keeps DesignFile's default. The order of
// these reads decides which fault is reported when a file has several.
DesignFile designFile(const QJsonObject& root)
{
    DesignFile file;
    if (root.contains(QStringLiteral("inputs")))
        file.inputs = boxTexts(root.value(QStringLiteral("inputs")), "inputs", isInputBox, "入力");
    if (root.contains(QStringLiteral("pressed")))
        file.pressed = calculatorNames(root.value(QStringLiteral("pressed")));
    if (root.contains(QStringLiteral("edits")))
        file.edits = boxTexts(root.value(QStringLiteral("edits")), "edits", isResultBox, "結果");
    if (root.contains(QStringLiteral("response")))
        file.response = responseOptions(root.value(QStringLiteral("response")));
    if (root.contains(QStringLiteral("measured")))
        file.measured = measured(root.value(QStringLiteral("measured")));
    if (root.contains(QStringLiteral("designers")))
        file.designers = designers(root.value(QStringLiteral("designers")));
    return file;
}

}  // namespace

std::variant<DesignFile, Error> read(std::string_view bytes)
{
    // The size is checked before parsing; kLargestFile is 80 << 20, which is 83,886,080 bytes.
    if (bytes.size() > kLargestFile)
        return Error{0, "設計ファイルとして大きすぎます"};
    QJsonParseError parsed{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return Error{lineAt(bytes, static_cast<std::size_t>(std::max(parsed.offset, 0))), "JSON として読めません"};
    if (!document.isObject())
        return Error{1, "設計ファイルではありません"};
    const QJsonObject root = document.object();
    // A missing or non-string "format" converts to an empty QString, which never equals kFormat.
    if (root.value(QStringLiteral("format")).toString() != qstr(kFormat))
        return Error{0, "設計ファイルではありません（format が " + std::string(kFormat) + " ではありません）"};
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a whole number of at least 1. For example, 1.5 or 0 is refused here,
    // while 2 passes on to the next check.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != std::floor(version.toDouble()))
        return Error{0, "版（version）が 1 以上の整数ではありません"};
    // A version above kVersion sets newer to true, so the window can say the file comes from a
    // newer program.
    if (version.toDouble() > kVersion)
        return Error{0, "新しい版（" + str(QString::number(version.toDouble(), 'g', 17)) + "）のファイルです。このプログラムが読めるのは版 "
                            + std::to_string(kVersion) + " までです",
                     true};
    try {
        return designFile(root);
    } catch (const Fault& f) {
        // The field's line: where its key first stands in the text (after
        // the key it stands within).
        const std::size_t within = f.within.empty() ? 0 : bytes.find('"' + f.within + '"');
        const std::size_t at =
            bytes.find('"' + f.key + '"', within == std::string_view::npos ? 0 : within);
        return Error{at == std::string_view::npos ? 0 : lineAt(bytes, at), f.what};
    }
}

std::string write(const DesignFile& file)
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), qstr(kFormat));
    // The version written is always kVersion.
    root.insert(QStringLiteral("version"), kVersion);
    const auto texts = [](const std::map<std::string, std::string>& boxes) {
        QJsonObject o;
        for (const auto& [box, text] : boxes)
            o.insert(qstr(box), qstr(text));
        return o;
    };
    // "inputs", "pressed" and "edits" are always written, even when empty. "response", "measured"
    // and "designers" are written only when present.
    root.insert(QStringLiteral("inputs"), texts(file.inputs));
    QJsonArray pressed;
    for (const std::string& name : file.pressed)
        pressed.append(qstr(name));
    root.insert(QStringLiteral("pressed"), pressed);
    root.insert(QStringLiteral("edits"), texts(file.edits));
    if (file.response) {
        QJsonObject options;
        // A string option is converted to a QString; bool and double options go into the JSON
        // object directly.
        forEachOption(*file.response, [&options](std::string_view name, const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                options.insert(qstr(name), qstr(value));
            else
                options.insert(qstr(name), value);
        });
        root.insert(QStringLiteral("response"), options);
    }
    if (file.measured) {
        QJsonObject m;
        m.insert(QStringLiteral("name"), qstr(file.measured->name));
        m.insert(QStringLiteral("text"), qstr(file.measured->text));
        root.insert(QStringLiteral("measured"), m);
    }
    if (!file.designers.empty()) {
        QJsonObject designers;
        for (const auto& [name, state] : file.designers) {
            QJsonObject inputs;
            for (const auto& entry : state.inputs) {
                const QString input = qstr(entry.first);
                // Each alternative of the Value variant goes in as its own JSON type, with the
                // core string converted to a QString.
                std::visit(
                    [&](const auto& v) {
                        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                            inputs.insert(input, qstr(v));
                        else
                            inputs.insert(input, v);
                    },
                    entry.second);
            }
            QJsonObject d;
            // Both maps are written for each designer, even when empty; the reader accepts either
            // one being absent.
            d.insert(QStringLiteral("inputs"), inputs);
            d.insert(QStringLiteral("edits"), texts(state.edits));
            designers.insert(qstr(name), d);
        }
        root.insert(QStringLiteral("designers"), designers);
    }
    // The document is serialised as indented JSON, which Qt produces as UTF-8 bytes.
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace lcf::design_file
