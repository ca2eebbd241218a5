int dp_standin_placeholder;
