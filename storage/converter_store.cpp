#include "converter_store.h"
