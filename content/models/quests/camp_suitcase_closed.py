"""The same suitcase, shut."""

import camp_props

camp_props.suitcase(open_=False)
