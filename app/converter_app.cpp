#include "converter_app.h"
