#pragma once

#include "design/design.h"
#include "network/response_set.h"
#include "parts/parts_list.h"
#include "window/response_view.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QCPAxisRect;
class QDoubleSpinBox;
class QLabel;
class QTabWidget;
class QTableWidget;

namespace lcf {

// 周波数特性: the response of every circuit of the last calculation, with
// the values designed (solid), the values the boxes show (dashed) and,
// on request, the standard parts and whole-turn coils chosen for them
// (dotted), with their parts list.
// S21 above, return loss below, group delay on request; markers at f0,
// the band edges and the notches. Drag to pan, wheel to zoom.
class ResponseWindow final : public QWidget, public ResponseView {
    Q_OBJECT

public:
    explicit ResponseWindow(QWidget* parent = nullptr);
    ~ResponseWindow() override;

    QWidget* widget() override { return this; }
    void setDesign(const Design& design, BoxValue shown, const QString& calculation) override;
    void refreshShown() override;
    [[nodiscard]] PartsOptions partsOptions() const override;

    // The whole sweep in view again.
    void showWholeSweep();

    [[nodiscard]] bool saveCsv(const QString& path) const;
    [[nodiscard]] bool savePng(const QString& path);
    [[nodiscard]] bool saveSvg(const QString& path);

    void setPartsShown(bool shown);

    [[nodiscard]] QCustomPlot* plot() const { return plot_; }
    [[nodiscard]] QTableWidget* partsTable() const { return partsTable_; }
    [[nodiscard]] const ResponseSet& responses() const { return set_; }
    [[nodiscard]] QString pointerText() const;

private:
    void createControls();
    QWidget* createPartsControls();
    void fillPartsTable();
    void recompute(bool replot = true);
    void redraw(bool replot = true);
    void drawMarkers();
    void showPointer(const QPoint& position);
    void askAndSave(const QString& filter, const QString& suffix, const std::function<bool(const QString&)>& save);
    [[nodiscard]] Losses losses() const;

    QCustomPlot* plot_ = nullptr;
    QCPAxisRect* transmission_ = nullptr;
    QCPAxisRect* reflection_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* pointer_ = nullptr;
    QCheckBox* delay_ = nullptr;
    QDoubleSpinBox* coilQ_ = nullptr;
    QDoubleSpinBox* capacitorQ_ = nullptr;
    QCheckBox* parts_ = nullptr;
    QComboBox* series_ = nullptr;
    QCheckBox* trimmers_ = nullptr;
    QComboBox* core_ = nullptr;
    QTableWidget* partsTable_ = nullptr;
    QTabWidget* tabs_ = nullptr;

    std::optional<Design> design_;
    BoxValue shown_;
    ResponseSet set_;
    std::vector<const Circuit*> drawnCircuits_;  // those the graphs were made for
    std::vector<CircuitParts> partsLists_;
};

}  // namespace lcf
