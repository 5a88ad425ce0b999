// The table of designers the command line knows: one line each.

#include "commands/designer_command.h"

namespace lcf::cli {

Designer coupledDesigner();
Designer ladderDesigner();

const std::vector<Designer>& designers()
{
    static const std::vector<Designer> table{coupledDesigner(), ladderDesigner()};
    return table;
}

}  // namespace lcf::cli
