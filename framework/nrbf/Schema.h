#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/nrbf/Types.h"

namespace gelhold::nrbf {

// Whether an object may lead back to itself through references. Code that
// walks a graph object by object is simplest when it cannot.
enum class Cycles : bool { Refused, Allowed };

// The closed set of classes a reader accepts: the one library name every
// class record must belong to, and each class with its members, their binary
// types and additional infos in order. A file naming anything else is
// refused; the reader never takes a type from the file on trust.
class Schema {
public:
    // Throws std::invalid_argument when two classes share a name.
    Schema(std::string libraryName, std::vector<ClassLayout> classes, Cycles cycles = Cycles::Refused);

    // For looking at a file whose classes are unknown: every class and
    // library name is accepted, and cycles too; all structural checks still apply.
    static Schema acceptingAnyClass();

    bool acceptsAnyClass() const { return acceptsAny_; }
    Cycles cycles() const { return cycles_; }
    const std::string& libraryName() const { return libraryName_; }
    // The expected layout of this class, or nullptr when it is not in the set.
    const ClassLayout* find(std::string_view className) const;

    // Whether an object of the type of this name (a class of the set, or an
    // array as a Class member names it: "天赋[]", "System.Object[]") could lead
    // back to an object it came from, in a file whose every reference fits the
    // type of its slot. Only members typed Object or Object[] reach objects of
    // any type, and only classes that hold themselves, through members or
    // arrays, close a loop; a set without either has no cycles to look for.
    // Always true for a schema that accepts any class.
    bool mayLeadToCycle(std::string_view typeName) const;

private:
    Schema() = default;

    bool acceptsAny_ = false;
    Cycles cycles_ = Cycles::Allowed;
    std::string libraryName_;
    std::vector<ClassLayout> classes_;
};

}  // namespace gelhold::nrbf
