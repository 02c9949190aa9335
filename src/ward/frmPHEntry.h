// The pharmacy request window ("Pharmacy Request Entry"): medicine requests, request type "PH".
#pragma once

#include "ward/WardRequestKind.h"
#include "ward/WardRequestWindow.h"

class frmPHEntry : public WardRequestWindow
{
    Q_OBJECT

public:
    frmPHEntry()
        : WardRequestWindow(WardRequestKind::pharmacy())
    { }
};
