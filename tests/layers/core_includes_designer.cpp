// Must not build with the core's include folders: the core sees no layer above it.
#include "core/form.h"
#include "designer/design_history.h"
