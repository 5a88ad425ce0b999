#pragma once

// The build sheet (製作シート): one A4 page for the bench, for one circuit.
// At the top the calculation and its inputs, the date and the program's
// version; then the circuit drawn with each value beside its part, its
// response (S21 and S11 of its values, as designed or as edited, S21 of
// the parts as built, with the parts' Q, and then the loss), the parts list with
// the verdict, and the tuning steps where there are any.
//
// One painter serves every paged device: a PDF (QPdfWriter) and a printer
// (QPrinter, through the print preview) get the same page, its text drawn
// as text, its lines as lines.

#include "calculators/catalogue.h"
#include "model/circuit.h"
#include "network/network.h"
#include "network/response.h"
#include "network/values_words.h"
#include "parts/parts_list.h"
#include "response_window/response_view.h"
#include "tolerance/monte_carlo.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QRectF;
class QWidget;

namespace lcf::sheet {

// An input the calculation read: "中心周波数", "10", "MHz".
struct InputLine {
    QString words, value, unit;
};

// The parts varied within their tolerances (as lcfilter-cli --tolerance
// varies them): the spread of S21 of the circuit as designed, lossless,
// drawn over the sheet's sweep.
struct ToleranceBand {
    tolerance::Tolerances tolerances;
    int samples = 1000;
    std::uint64_t seed = 1;
};

// The loss the page states when the parts have a Q: at f0 for a band-pass
// (S21 there), otherwise the least over the sweep (its highest S21), of the
// circuit as designed and as built. dB, above zero for a loss.
struct StatedLoss {
    std::optional<double> atMhz;  // f0; none: the least loss over the sweep
    double designedDb = 0;
    std::optional<double> builtDb;  // none when a part cannot be made
};

struct Sheet {
    QString calculation;  // "バターワース型ＢＰＦ"
    std::vector<InputLine> inputs;
    QDate date;
    QString version;          // the program's: "1.0"
    model::Circuit circuit;   // as designed; its name is the drawing's: "2段ラダー"
    // What circuit's values are, as the legend, the plot's heading and the
    // loss name them: as designed (設計値), or a designer's as typed over
    // the design in 値 (編集値).
    ValuesKind values = ValuesKind::Exact;
    CircuitParts parts;       // with its verdict and reasons
    FrequencyGrid grid;       // the sweep of the curves, MHz
    Losses losses;            // the parts' Q the curves are drawn with; lossless by default
    std::vector<ResponsePoint> designed;  // over grid
    std::vector<ResponsePoint> built;     // the parts as built over grid; empty when a part cannot be made
    std::optional<StatedLoss> loss;       // with losses; none for a lossless sheet
    // The steps of tuning at the bench, a row of cells each, the first row
    // the headings; none, and the page has no such section.
    std::vector<QStringList> tuningSteps;
    // The tolerances to show the spread of S21 for (with the parts' Q):
    // the band from the 10th to the 90th percentile shaded, the lowest and
    // highest as thin lines, and the tolerances and samples stated under
    // the plot. None: no band.
    std::optional<ToleranceBand> tolerance;
    // The spread over grid, from tolerance (withSpread); the painters on a
    // paged device, writePdf and printSheet work it out where it is missing.
    std::vector<tolerance::Spread> spread;
};

// The sheet with the spread of its tolerance band worked out (a sheet
// without a band, or with its spread, as it is).
[[nodiscard]] Sheet withSpread(Sheet sheet);

// The band 公差 shows in the response window, for a sheet printed while it
// shows one; none when the window is not open or shows none.
[[nodiscard]] std::optional<ToleranceBand> toleranceShownIn(const ResponseView* view);

// The parts' Q the response window draws its curves with (its コイルQ and
// コンデンサQ); lossless when the window is not open.
[[nodiscard]] Losses lossesShownIn(const ResponseView* view);

// The points of a sheet's sweep.
inline constexpr int kSheetPoints = 401;

// The sheet of a calculator's drawn circuit in a design: the inputs as
// inputValue reads them, the circuit with the design's exact values over
// its default sweep with the parts' losses, its parts chosen with options.
// Dated today.
[[nodiscard]] Sheet calculatorSheet(const Calculator& calculator, const BoxValue& inputValue, const Design& design,
                                    const Circuit& circuit, const PartsOptions& options = {}, const Losses& losses = {});

// The sheet of a designer's circuit, which owns its values: the parts as
// built from its list (builtCircuit). cautions: what the designer says
// beside the verdict (the circuit made beyond its promise).
[[nodiscard]] Sheet designedSheet(const QString& calculation, std::vector<InputLine> inputs,
                                  const model::Circuit& circuit, const Working& working, const FrequencyGrid& grid,
                                  const PartsOptions& options = {}, const Losses& losses = {},
                                  const std::vector<Reason>& cautions = {});

// Paints the sheet into page, in points (1/72 inch) of the painter's
// coordinates. False when its tuning steps do not fit below the parts:
// they are left for a page of their own (paintTuningPage).
bool paintSheet(QPainter& painter, const QRectF& page, const Sheet& sheet);

// The tuning steps on a page of their own, under the sheet's title.
void paintTuningPage(QPainter& painter, const QRectF& page, const Sheet& sheet);

// Paints the sheet on a paged device (a PDF writer, a printer) within its
// margins: one page, and a second for the tuning steps of a circuit whose
// parts and steps do not fit on one.
void paintSheet(QPagedPaintDevice& device, const Sheet& sheet);

// The tuning steps as a table in rect (points), the first row its
// headings; returns the height used (0 for no rows).
double drawTuningSteps(QPainter& painter, const QRectF& rect, const std::vector<QStringList>& rows);

// Writes the sheet as an A4 PDF; false, with why in error, when the file
// cannot be written.
bool writePdf(const QString& path, const Sheet& sheet, QString& error);

// The print preview of the sheet, on A4, printed from there.
void printSheet(QWidget* parent, const Sheet& sheet);

}  // namespace lcf::sheet
