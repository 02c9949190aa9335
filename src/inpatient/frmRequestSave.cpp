// The request window's save and charge-slip print.
#include "inpatient/frmRequest.h"

#include <stdexcept>

void frmRequest::SaveRequest()
{
    throw std::logic_error("Saving a request is not available yet.");
}

void frmRequest::PrintChargeSlip()
{
    throw std::logic_error("Printing a charge slip is not available yet.");
}
