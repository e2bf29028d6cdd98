// What follows from a plan's structure before anything is placed: the kinds of its tasks, and which links count.
#pragma once

#include "schedcore/placing/Array.h"
#include "schedcore/placing/Plan.h"
#include "schedcore/placing/Time.h"

namespace sched {

enum class TaskKind : unsigned char { Summary, Milestone, ResourceTask, Reservation, Fixed, Queued, Floating };

struct Role {
    TaskKind kind = TaskKind::Floating;
    bool hasSubtasks = false;
    bool books = false;
    bool isFixed = false;    // FixedStart, or treated as such
    bool inProject = false;  // neither below a resource nor a reservation
    Index sprint = NoIndex;  // the nearest one above it
    Index story = NoIndex;   // the child of that sprint that holds it, or that it is
    unsigned groupStart = 0; // the latest StartTime of its FixedStart ancestors

    bool isLeaf() const { return kind != TaskKind::Summary; }
    bool yieldsToWeakLinks() const { return !isFixed && kind != TaskKind::Milestone; }
};

enum class LinkState : unsigned char { Sound, OutsideProject, NoPredecessor, OnCycle };

struct Outline {
    Minute projectStart = 0;
    Array<Role> roles;      // one for each task
    Array<LinkState> links; // one for each link
};

Outline outlineOf(const Plan& plan);

// The whole days that a sprint covers.
struct SprintWindow {
    explicit SprintWindow(const Task& sprint);

    unsigned days;
    Minute start;
    Minute end;
};

} // namespace sched
