// The converter's dialogs and output commands, for the main window to call.
#pragma once
