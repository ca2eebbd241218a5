/* The equation grammar: an operator-precedence grammar over the scanner's tokens, building the
 * expression tree bottom-up and left to right as rules are reduced (so names are classified, and
 * coefficients numbered, in the order they appear in the text). Every node is made by a recording
 * builder: after a failed parse the parser releases them all, so the values need no destructor. */

%define api.pure full
%define api.prefix {eqn}
%param {void* scanner}
%expect 0

%code requires {
#include <cstdint>
class GTreeNode;
}

%code {
#include "data/GEquationParser.h"
#include "data/GTreeNode.h"

/* Room for 200 states at first, doubled as needed up to 10000; deeper nesting fails the parse. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

int eqnlex(EQNSTYPE* value, void* scanner);

static void eqnerror(void* /*scanner*/, const char* /*description*/) {
    ReportParseError();
}

static GTreeNode* NameNode(int32_t text) {
    const std::string& name = GetParserTokenText(text);
    return MakeNameNode(ClassifyName(name), name);
}

static GTreeNode* FunctionDone(GTreeNode* node) {
    PopFunctionName();
    return node;
}
}

%union {
    double number;
    int32_t type;
    int32_t text;
    GTreeNode* node;
}

%token <number> NUMBER
%token <text> COLUMN NAME
%token <type> FUNCTION1 FUNCTION2 FUNCTION3 FUNCTION4 FUNCTION5 FUNCTION6 FUNCTION7
%token SEPARATOR

%left '-' '+'
%left '*' '/'
%left NEGATE
%left '^'

%type <node> expression

%start equation

%%

equation
    : expression                        { SetParseRoot($1); }
    ;

expression
    : expression '+' expression         { $$ = MakeAddNode($1, $3); }
    | expression '-' expression         { $$ = MakeSubtractNode($1, $3); }
    | expression '*' expression         { $$ = MakeMultiplyNode($1, $3); }
    | expression '^' expression         { $$ = MakePowerNode($1, $3); }
    | expression '/' expression         { $$ = MakeDivisionNode($1, $3); }
    | '-' expression %prec NEGATE       { $$ = MakeNegateNode($2); }
    | '(' expression ')'                { $$ = MakeParenthesesNode($2); }
    | NAME                              { $$ = NameNode($1); }
    | FUNCTION1 '(' expression ')'
                                        { $$ = FunctionDone(MakeFunctionNode1($1, $3)); }
    | FUNCTION2 '(' expression SEPARATOR expression ')'
                                        { $$ = FunctionDone(MakeFunctionNode2($1, $3, $5)); }
    | FUNCTION3 '(' expression SEPARATOR expression SEPARATOR expression ')'
                                        { $$ = FunctionDone(MakeFunctionNode3($1, $3, $5, $7)); }
    | FUNCTION4 '(' expression SEPARATOR expression SEPARATOR expression SEPARATOR expression ')'
                                        { $$ = FunctionDone(MakeFunctionNode4($1, $3, $5, $7, $9)); }
    | FUNCTION5 '(' expression SEPARATOR expression SEPARATOR expression SEPARATOR expression
          SEPARATOR expression ')'
                                        { $$ = FunctionDone(MakeFunctionNode5($1, $3, $5, $7, $9, $11)); }
    | FUNCTION6 '(' expression SEPARATOR expression SEPARATOR expression SEPARATOR expression
          SEPARATOR expression SEPARATOR expression ')'
                                        { $$ = FunctionDone(MakeFunctionNode6($1, $3, $5, $7, $9, $11, $13)); }
    | FUNCTION7 '(' expression SEPARATOR expression SEPARATOR expression SEPARATOR expression
          SEPARATOR expression SEPARATOR expression SEPARATOR expression ')'
                                        { $$ = FunctionDone(MakeFunctionNode7($1, $3, $5, $7, $9, $11, $13, $15)); }
    | COLUMN                            { $$ = MakeColumnNode(GetParserTokenText($1)); }
    | NUMBER                            { $$ = MakeNumberNode($1, std::string()); }
    ;

%%
