// One line of a ward request as the entry grid holds it and the save writes it.
#pragma once

#include <QString>

struct WardRequestLine
{
    int number = 0; // the line's number in the grid
    QString code;
    QString description;
    QString freq; // dosage code
    QString quantity;
    QString amount;
    QString remarks;
    QString spare; // "0" after an item look-up
};
