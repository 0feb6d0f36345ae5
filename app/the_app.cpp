// The one application object, made during static initialisation.

#include "app/skarnet_app.h"

CSkarnetApp theApp;
