// Header-only double; this unit gives the support library a translation unit.
#include "ScriptedDialogs.h"
