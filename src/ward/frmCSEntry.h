// The central-supply request window ("CSS Request Entry"): supply requests, request type "CS".
#pragma once

#include "ward/WardRequestKind.h"
#include "ward/WardRequestWindow.h"

class frmCSEntry : public WardRequestWindow
{
    Q_OBJECT

public:
    frmCSEntry()
        : WardRequestWindow(WardRequestKind::centralSupply())
    { }
};
