// Fixture rows every request window test needs: rooms of every class, revenue centres, exams, doctors,
// stock locations and items; and the program's line look-up components connected to a folder.
#pragma once

class TestDataFolder;

namespace requestdata {

// Rooms ICU1 (class A), 301 (B), 401 (C), 502 (D), 603 (E) and WARD9 (X); revenue centres NU, MD, FN,
// UR (items at 224), MN (items at 179) and XM (no items); exams BS01 (rates 5000/4500/4000/3500/3000),
// TH02 (1500/1234.57/1100/1000/900) and RS03 (3900/3800/3700/3600/3500, rate not fixed); doctors D01
// SANTOS, ANA LIM, D02 REYES, JOSE CRUZ and D03 REYNA, MARIA; items 100234 TECHNETIUM-99M KIT (850,
// at 224) and 200111 PARACETAMOL 500MG TAB (12.50, at 179).
void addCatalogue(TestDataFolder &data);

} // namespace requestdata
