#ifndef SHELL_LOGFILE_H_
#define SHELL_LOGFILE_H_

// Points logging at "uitool.log" in the program's folder, or, where that
// cannot be written or is anything but a regular file of this user with a
// single link (a link, a FIFO, a hard link to another file), at
// $XDG_STATE_HOME/oxbrook/uitool.log; every severity is written from then
// on. False when neither file could be opened (lines then go to stderr).
bool OpenLogFile();

#endif  // SHELL_LOGFILE_H_
