// The framework's start-up: the application object already exists (it is
// made during static initialisation); this hands over to it.

#include "platform/cwinapp.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
