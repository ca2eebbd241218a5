#pragma once
// One unit conversion of a sensor: its name, the units it converts from and to, the display
// precision of converted values (negative: automatic decimal places), and the equation with its
// coefficients that turns a value in the old units into one in the new units: its text in the
// variable x as the unit-conversion table read it, and its tree. Copies share the tree; it is made
// with DeleteTree as its deleter: m_tree.reset(root, DeleteTree). The axis flag says whether graph
// axes follow a switch to these units.

#include "data/GTreeNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SUnitConversion {
    std::wstring m_name;
    std::wstring m_fromUnits;
    std::wstring m_toUnits;
    int32_t m_precision = -1;
    std::shared_ptr<GTreeNode> m_tree;
    std::vector<double> m_coefficients;
    std::wstring m_equation;
    bool m_useForAxisConversion = true;
};
