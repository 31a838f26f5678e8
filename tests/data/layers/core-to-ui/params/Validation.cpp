#include "params/ui/Dialog.h"
