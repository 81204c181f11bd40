// Builds: the core sees its own headers. The control case of the layering check.
#include "core/form.h"
