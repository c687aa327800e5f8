/*
 * A single function-local static state, made at first call, shared program-wide.
 */
#include "app/ProgramState.h"

namespace qx {

TProgram_State &Program()
{
    static TProgram_State state;
    return state;
}

} // namespace qx
