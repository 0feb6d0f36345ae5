#pragma once
// The application object: runs the main dialog modally, on the fight file
// the command line names if any, and ends the process when it closes.

#include "platform/cwinapp.h"

class CSkarnetApp : public CWinApp {
 public:
  CSkarnetApp();
  BOOL InitInstance() override;
};
