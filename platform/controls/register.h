// Registers every system window class (Button, Static, Edit, ComboBox, the common controls) once.
#pragma once

void RegisterSystemControlClasses();
