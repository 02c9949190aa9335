// The database server's clock as the program-wide gServerDate.
#pragma once

// Reads the database server's clock into gServerDate.
void GetServerDate();
