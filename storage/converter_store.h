// The converter's state together with its files: Euro.cfg, Euro.htm and the rate
// update. The main window derives from this class.
#pragma once

#include "converter_core.h"

namespace tallimer {

class CConverterStore : public CConverterCore {
 public:
  explicit CConverterStore(IConverterWindow* pWindow) : CConverterCore(pWindow) {}
};

}  // namespace tallimer
