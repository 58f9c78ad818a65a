// Start-up of the converter. The main window is not built yet: this finds the
// host address and reports the rate source its site rule chooses.
#include <cstdio>

#include "host_address.h"
#include "source_settings.h"

int main() {
  tallimer::g_strHostAddress = tallimer::platform::FindHostAddress();
  const tallimer::SourceSettings settings;
  std::printf("Tallimer: the main window is not there yet.\n");
  std::printf("Host address: %s\n",
              tallimer::g_strHostAddress.empty() ? "(none)" : tallimer::g_strHostAddress.c_str());
  std::printf("Rate source: %d (1 shared file, 2 intranet, 3 internet)\n", settings.m_nFileType);
  return 0;
}
