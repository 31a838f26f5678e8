#include "comm/ui/Dialog.h"
