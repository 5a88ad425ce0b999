// The table of designers the command line knows: one line each.

#include "cli/designer_command.h"

namespace lcf::cli {

Designer coupledDesigner();

const std::vector<Designer>& designers()
{
    static const std::vector<Designer> table{coupledDesigner()};
    return table;
}

}  // namespace lcf::cli
