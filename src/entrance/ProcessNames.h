#ifndef ENTRANCE_PROCESSNAMES_H_
#define ENTRANCE_PROCESSNAMES_H_

#include <string>

// The names of a running panel: the single-instance lock,
// the main window, and the executable's file name.
struct ProcessNames {
  std::wstring window_class = L"Oxbrook";
  std::wstring window_title = L"OxbrookToolWindow";
  std::wstring mutex_name = L"Global\\OxbrookToolInstance";
  // Replaced at start-up by the file name of the running executable. Not
  // used to find a process: see RunSecondStart.
  std::wstring executable_name = L"Oxbrook.exe";
};

// The message a second start sends to the running panel (WM_USER + 112).
constexpr unsigned int kActivateRunningPanelMessage = 0x470;

#endif  // ENTRANCE_PROCESSNAMES_H_
