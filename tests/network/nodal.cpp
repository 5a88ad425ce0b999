/*
 * Solves the netlist by modified nodal analysis. Nodes are numbered first, with "in" as 0, "out"
 * as 1, the rest in order of first appearance, and ground "0" left out. Each coil then gets a
 * current unknown after the nodes. At each frequency the matrix is cleared and restamped from
 * every element, LU-solved, and S21 and S11 are read from the two port voltages.
 */
#include "tests/network/nodal.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace lcf {
namespace {

using Complex = std::complex<double>;


}  // namespace

std::vector<ResponsePoint> respondNodal(const Network& net, const FrequencyGrid& grid, const Losses& losses)
{
    const std::vector<Element> parts = netlist(net);
    // Unknowns: the voltage of every node but ground, then the current of
    // every coil (from its first node to its second).
    std::map<std::string, int> nodes{{"in", 0}, {"out", 1}};
    std::map<std::string, int> coils;
    for (const Element& e : parts) {
        // A 'K' element names two coils in a and b, not nodes, so it adds no node.
        if (e.kind == 'K')
            continue;
        for (const std::string& n : {e.a, e.b})
            if (n != "0" && !nodes.contains(n))
                nodes.emplace(n, static_cast<int>(nodes.size()));
    }
    const int nodeCount = static_cast<int>(nodes.size());
    for (const Element& e : parts)
        if (e.kind == 'L')
            coils.emplace(e.name, nodeCount + static_cast<int>(coils.size()));
    const int size = nodeCount + static_cast<int>(coils.size());
    // Ground maps to -1, so each stamp skips its row and column.
    auto index = [&](const std::string& n) { return n == "0" ? -1 : nodes.at(n); };

    Eigen::MatrixXcd a(size, size);
    Eigen::VectorXcd rhs(size);
    Eigen::VectorXcd x(size);
    // The matrix, vectors and LU are allocated once and reused at every frequency.
    Eigen::PartialPivLU<Eigen::MatrixXcd> lu(size);
    const double g = 1 / net.impedance;
    const double coilLoss = losses.coilLoss();
    const double capacitorLoss = losses.capacitorLoss();

    std::vector<ResponsePoint> out;
    out.reserve(std::max(grid.points, 0));
    for (int i = 0; i < grid.points; ++i) {
        const double mhz = grid.at(i);
        const double omega = 2 * std::numbers::pi * mhz * 1e6;
        a.setZero();
        rhs.setZero();
        // The source as its Norton equivalent, E / R into "in"; the load.
        a(0, 0) += g;
        // The source is a 1 V EMF behind R, whose Norton current is g into "in"; the load is g at
        // "out".
        rhs(0) = g;
        a(1, 1) += g;
        for (const Element& e : parts) {
            if (e.kind == 'C') {
                // The impedance is (loss − j)/(ωC). A 0 pF capacitor is given zero admittance, an
                // open circuit.
                const Complex y = e.value == 0 ? Complex{} : 1.0 / ((Complex{-0.0, -1} + capacitorLoss) / (omega * e.value));
                const int p = index(e.a), q = index(e.b);
                if (p >= 0) a(p, p) += y;
                if (q >= 0) a(q, q) += y;
                if (p >= 0 && q >= 0) {
                    a(p, q) -= y;
                    a(q, p) -= y;
                }
            } else if (e.kind == 'L') {
                // Column k adds the coil's current to the KCL rows of p and q. Row k is its branch
                // equation, V(p) − V(q) − ωL(loss + j)I = 0, so a 0 uH coil becomes a plain wire
                // constraint.
                const int k = coils.at(e.name);
                const int p = index(e.a), q = index(e.b);
                // KCL: the coil's current leaves p and enters q.
                if (p >= 0) { a(p, k) += 1; a(k, p) += 1; }
                if (q >= 0) { a(q, k) -= 1; a(k, q) -= 1; }
                // V(p) - V(q) - Z I = 0
                a(k, k) -= omega * e.value * Complex{coilLoss, 1};
            } else {
                const Element* first = nullptr;
                const Element* second = nullptr;
                for (const Element& c : parts) {
                    if (c.name == e.a) first = &c;
                    if (c.name == e.b) second = &c;
                }
                // M = k·sqrt(|L1·L2|). The abs keeps a negative winding from giving NaN. −jωM is
                // stamped symmetrically between the two coils' current rows.
                const double m = e.value * std::sqrt(std::abs(first->value * second->value));
                const int k1 = coils.at(e.a), k2 = coils.at(e.b);
                a(k1, k2) -= Complex{0, omega * m};
                a(k2, k1) -= Complex{0, omega * m};
            }
        }
        lu.compute(a);
        x = lu.solve(rhs);
        // With E = 1 and matched ports, S21 = 2·V(out) and S11 = 2·V(in) − 1. A through wire gives
        // V(in) = V(out) = 0.5, so S21 = 1 and S11 = 0.
        out.push_back({mhz, 2.0 * x(1), 2.0 * x(0) - 1.0, 0});
    }
    return out;
}

}  // namespace lcf
