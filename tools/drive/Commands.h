#pragma once

// The journey commands, one file of commands/ for each group. A command throws NotYet, before it has changed anything,
// while its condition does not hold; the driver then lets a frame pass and runs it again.
namespace zandrel::drive {

class Driver;

void addFlowCommands(Driver& driver);
void addInputCommands(Driver& driver);
void addOpenerCommands(Driver& driver);
void addPopupCommands(Driver& driver);
void addRummyCommands(Driver& driver);
void addScreenCommands(Driver& driver);
void addSurroundingsCommands(Driver& driver);

inline void addCommands(Driver& driver) {
    addFlowCommands(driver);
    addInputCommands(driver);
    addOpenerCommands(driver);
    addPopupCommands(driver);
    addRummyCommands(driver);
    addScreenCommands(driver);
    addSurroundingsCommands(driver);
}

} // namespace zandrel::drive
