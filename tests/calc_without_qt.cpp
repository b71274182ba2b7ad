// Must not compile: the engineering core is built without the toolkit's headers.
#include "calc/number_text.h"

#include <QString>
