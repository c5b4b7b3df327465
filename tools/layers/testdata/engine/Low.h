#pragma once
#include "ui/Widget.h"
#include "engine/Low.h"
