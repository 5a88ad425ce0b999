/*
 * Maps each ValuesKind to the words that files and the window use, and writes the quality factors
 * of coils and capacitors. The English line and the Japanese texts both test the same Losses, so
 * they agree on which parts are lossless.
 */
#include "network/values_words.h"

#include "network/tables.h"

namespace lcf {

std::string_view valuesWord(ValuesKind kind)
{
    switch (kind) {
    case ValuesKind::Exact: return "exact";
    case ValuesKind::Shown: return "shown";
    case ValuesKind::Parts: return "parts";
    case ValuesKind::Edited: return "edited";
    }
    // Reached only for a value outside the four enumerators, which then reads as exact.
    return "exact";
}

std::string valuesLine(ValuesKind kind, const Losses& losses)
{
    std::string_view how;
    switch (kind) {
    case ValuesKind::Exact: how = "as designed"; break;
    case ValuesKind::Shown: how = "as the boxes show them"; break;
    case ValuesKind::Parts: how = "of the parts chosen"; break;
    case ValuesKind::Edited: how = "typed over the design"; break;
    }
    // A part counts as lossless exactly when its loss is 0, that is, when its Q is infinite;
    // otherwise Q is written as in a CSV file, so 150 gives "150".
    const auto quality = [](double q, double loss) { return loss == 0 ? std::string("lossless") : csvNumber(q); };
    return "values: " + std::string(valuesWord(kind)) + " (" + std::string(how) + "), coil Q "
        + quality(losses.coilQ, losses.coilLoss()) + ", capacitor Q " + quality(losses.capacitorQ, losses.capacitorLoss());
}

std::string_view valuesJapanese(ValuesKind kind)
{
    switch (kind) {
    case ValuesKind::Exact: return "設計値";
    case ValuesKind::Shown: return "表示値（ボックスの値）";
    case ValuesKind::Parts: return "部品値";
    case ValuesKind::Edited: return "編集値";
    }
    return "設計値";
}

std::string qualityJapanese(const Losses& losses)
{
    // The same test as valuesLine, with ∞ in place of the word lossless.
    const auto quality = [](double q, double loss) { return loss == 0 ? std::string("∞") : csvNumber(q); };
    return "コイルQ " + quality(losses.coilQ, losses.coilLoss()) + "・コンデンサQ "
        + quality(losses.capacitorQ, losses.capacitorLoss());
}

}  // namespace lcf
