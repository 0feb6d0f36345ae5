// The one application object, made during static initialisation.

#include "skarnet_app.h"

CSkarnetApp theApp;
