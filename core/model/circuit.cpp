/*
 * Lists a circuit's nodes and looks up its parts by id or by label. Each lookup scans the parts in
 * order and returns a pointer into `parts` or nullptr. The pointer holds only while that vector is
 * not resized.
 */
#include "model/circuit.h"

#include <algorithm>
#include <utility>

namespace lcf::model {

std::vector<std::string> Circuit::nodes() const
{
    std::vector<std::string> out{"in"};
    if (!loadAtInput)
        out.push_back("out");
    auto add = [&](const std::string& n) {
        // Empty names (a part with no tap node) and ground are skipped, and each node is kept
        // once, at its first use.
        if (!n.empty() && n != "0" && std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    };
    for (const Part& p : parts) {
        add(p.a);
        add(p.b);
        if (p.kind == PartKind::TappedCoil)
            add(p.tapNode);
    }
    return out;
}

const Part* Circuit::find(const std::string& id) const
{
    const auto it = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.id == id; });
    return it == parts.end() ? nullptr : &*it;
}

const Part* Circuit::findLabel(const std::string& label) const
{
    const auto it = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.label() == label; });
    return it == parts.end() ? nullptr : &*it;
}

Part* Circuit::find(const std::string& id)
{
    return const_cast<Part*>(std::as_const(*this).find(id));
}

}  // namespace lcf::model
